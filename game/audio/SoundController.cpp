/*
 * Plays short effects through a pool of audio sources on one object kept across scene loads, and
 * stores the player's sound switch. Each effect ends in the clip overload of Play, which checks
 * the switch and borrows an idle source. Init has to run before any effect, since it sets the
 * config and the object that holds the pool.
 */
#include "audio/SoundController.h"

#include "core/LevelRoutineHost.h"

#include "configs/ConfigHolder.h"
#include "configs/SoundsConfig.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Core::Game {

void SoundController::State::Write(nlohmann::ordered_json& json) const { json["Volume"] = Volume; }

void SoundController::State::Read(Core::State::RecordReader& reader) { reader.Read("Volume", Volume); }

void SoundController::Load() { state.TryLoad(state); }

void SoundController::Init() {
    soundConfig = &Core::Configs::ConfigHolder::Instance->SoundsConfig();
    // A repeated Init refreshes only the config pointer and keeps the existing object and click
    // clip.
    if (soundGo) return;
    soundGo = Engine::GameObject::Create("SceneSounds");
    tapSound = LoadClip();
    Engine::DontDestroyOnLoad(*soundGo);
}

void SoundController::Reset() {
    StateController::Reset();
    if (soundGo) Engine::Destroy(soundGo.Get());
}

bool SoundController::SetVolume(bool enable) {
    // Serves as a switch only: effects take their loudness from the caller, and those already
    // sounding play on.
    state.Volume = enable ? 1.0f : 0.0f;
    state.Save(state);
    return enable;
}

void SoundController::PlayClick() { Play(tapSound, 1); }

void SoundController::Play(Core::Configs::AudioClipType type, float volume) {
    Play(Engine::AudioClip::Load(soundConfig->GetClipByType(type)), volume);
}

void SoundController::PlayEnemyHitClip() {
    // The late hit sound belongs to the level: it ends with the level scene.
    PlayEnemyHitClip(Core::State::LevelRoutineHost::Get());
}

void SoundController::PlayEnemyHitClip(Engine::Component* host) {
    if (!host) {
        Engine::Log::Warning("enemy hit sound skipped: no level scene to play it in");
        return;
    }
    // The host runs the routine, but the sound itself comes from this controller's pool.
    host->StartRoutine(PlayNextHitClipLater());
}

void SoundController::Play(const std::shared_ptr<const Engine::AudioClip>& clip, float volume) {
    if (!GetSoundState()) return;
    Engine::AudioSource& source = GetAudioSourceFromPool();
    source.SetClip(clip);
    source.SetVolume(volume);
    source.Play();
}

Engine::Routine SoundController::PlayNextHitClipLater() {
    // Clip and switch are both looked up after the wait, so turning sound off within that 0.1 s
    // silences the hit.
    co_await Engine::WaitForSeconds{0.1};
    Play(Engine::AudioClip::Load(soundConfig->GetRandomHitClip()), 0.5f);
}

std::shared_ptr<const Engine::AudioClip> SoundController::LoadClip() {
    return Engine::AudioClip::Load(DEFAULT_CLICK_PATH);
}

// The pool only grows: its size is the most effects that ever sounded at once.
Engine::AudioSource& SoundController::GetAudioSourceFromPool() {
    // Nothing is reserved here: a source counts as taken only once it plays, so the caller must
    // start it before asking for another. With three sources all playing, a fourth is added.
    for (const auto& source : sceneAudioSources)
        if (source && !source->IsPlaying()) return *source;
    Engine::AudioSource* added = soundGo->AddComponent<Engine::AudioSource>();
    sceneAudioSources.emplace_back(added);
    return *added;
}

} // namespace Core::Game
