#include "audio/MusicController.h"

#include "audio/CustomAudio.h"
#include "configs/EnumNames.h"
#include "core/EventManager.h"
#include "level/LevelController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <stdexcept>

namespace Core::Game {

using Core::Configs::SceneType;
using Core::Events::EventManager;
using Core::Events::SceneChanged;

void MusicController::State::Write(nlohmann::ordered_json& json) const {
    json["Volume"] = Core::State::StoredFloat(Volume);
}

void MusicController::State::Read(Core::State::RecordReader& reader) { reader.Read("Volume", Volume); }

void MusicController::Load() { state.TryLoad(state); }

void MusicController::Init() {
    StateController::Init();
    subscription = EventManager::Subscribe(this, &MusicController::OnSceneChanged);
    if (sceneAudioSource) return;
    Engine::GameObject* music = Engine::GameObject::Create("SceneMusic");
    sceneAudioSource = music->AddComponent<Engine::AudioSource>();
    scenesAudioDict[SceneType::GAME] = LoadClip(GAMEPLAY_MUSIC_PATH);
    scenesAudioDict[SceneType::MAP] = LoadClip(DEFAULT_MUSIC_PATH);
    map = Core::Configs::MapConfig::Load();
    for (const auto& world : map.Worlds())
        if (!worldsAudio.contains(world.music)) worldsAudio[world.music] = LoadClip(world.music);
    sceneAudioSource->SetLoop(true);
    Engine::DontDestroyOnLoad(*music);
    customAudioSource = music->AddComponent<CustomAudio>();
    sceneAudioSource->SetClip(scenesAudioDict[SceneType::MAP]);
    Play();
}

void MusicController::PostInit() {
    StateController::PostInit();
    ApplyAudioSourceVolume();
}

void MusicController::Reset() {
    StateController::Reset();
    subscription.Reset();
    if (sceneAudioSource) Engine::Destroy(&sceneAudioSource->GetGameObject());
}

void MusicController::OnSceneChanged(const SceneChanged& args) { OnSceneChanged(args.SceneType); }

void MusicController::OnSceneChanged(SceneType sceneType) {
    if (!GetSoundState()) {
        sceneAudioSource->SetClip(ClipOf(sceneType));
        return;
    }
    // Two fades beside each other, one rising and one falling, would hold the music still at a whisper: a
    // new switch takes over from wherever the one under way has got to.
    customAudioSource->StopAllRoutines();
    fadingTo = sceneType;
    customAudioSource->StartRoutine(CrossFade(sceneType));
}

bool MusicController::SetVolume(bool enable) {
    state.Volume = enable ? MAX_MUSIC_VOLUME : 0.0f;
    state.Save(state);
    // A fade still under way would raise the volume again.
    if (!enable) StopCrossFade();
    ApplyAudioSourceVolume();
    return enable;
}

// As a switch with music off would have done, the track of the scene switched to is put on.
void MusicController::StopCrossFade() {
    customAudioSource->StopAllRoutines();
    if (fadingTo) sceneAudioSource->SetClip(ClipOf(*fadingTo));
    fadingTo.reset();
}

void MusicController::Play() {
    if (GetSoundState() && !sceneAudioSource->IsPlaying()) sceneAudioSource->Play();
}

void MusicController::Pause() {
    if (sceneAudioSource->IsPlaying()) sceneAudioSource->Pause();
}

void MusicController::Update() {
    if (Engine::Application::IsFocused() == focused) return;
    focused = Engine::Application::IsFocused();
    if (focused)
        Play();
    else
        Pause();
}

// Music off leaves the source running at volume 0, so turning it on again resumes where it is.
void MusicController::ApplyAudioSourceVolume() {
    sceneAudioSource->SetVolume(state.Volume);
    Play();
}

std::shared_ptr<const Engine::AudioClip> MusicController::LoadClip(const std::string& path) {
    return Engine::AudioClip::Load(path);
}

const std::shared_ptr<const Engine::AudioClip>& MusicController::ClipOf(SceneType sceneType) const {
    const auto* level = LevelController::Instance ? &LevelController::Instance->CurrentLevelInfo() : nullptr;
    if (sceneType == SceneType::GAME && level && *level) {
        const int number = Core::Configs::LevelsConfig::GetLevelIndexByLevelId((*level)->Id());
        if (const auto* world = map.WorldOfLevel(static_cast<size_t>(number - 1)))
            return worldsAudio.at(world->music);
    }
    auto found = scenesAudioDict.find(sceneType);
    if (found == scenesAudioDict.end())
        throw std::runtime_error(Core::Configs::WithMemberName("cant find music for scene {0}", sceneType));
    return found->second;
}

// Looked up before the fade-out, so a scene without a track fails before the music dips.
Engine::Routine MusicController::CrossFade(SceneType sceneType) {
    const std::shared_ptr<const Engine::AudioClip>& clip = ClipOf(sceneType);
    co_await customAudioSource->StartRoutine(Fade(false));
    sceneAudioSource->SetClip(clip);
    fadingTo.reset();
    Play();
    co_await customAudioSource->StartRoutine(Fade(true));
}

// One step a frame on scaled time: 0.2 s from full music volume to silence and back, held while paused.
Engine::Routine MusicController::Fade(bool inc) {
    do {
        const float step = 2 * Engine::Time::DeltaTime();
        sceneAudioSource->SetVolume(sceneAudioSource->GetVolume() + (inc ? step : -step));
        co_await Engine::EndOfFrame{};
    } while (inc ? sceneAudioSource->GetVolume() < MAX_MUSIC_VOLUME : sceneAudioSource->GetVolume() > 0);
}

} // namespace Core::Game
