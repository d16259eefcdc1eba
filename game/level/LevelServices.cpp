#include "level/LevelServices.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "level/LevelStarter.h"

#include "engine/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <string>

namespace TD::Game::LevelServices {
namespace {

Core::Configs::ConfigHolder& Configs() { return *Core::Configs::ConfigHolder::Instance; }

Engine::Transform* CanvasTagged(const char* tag) {
    Engine::GameObject* canvas = Engine::FindWithTag(tag);
    return canvas ? &canvas->GetTransform() : nullptr;
}

// The one place where the level's sounds would be heard: the clips are chosen (and a missing one
// reported) already, and SoundController plays them here once it exists.
void PlayClip(const std::string&, float) {}

Engine::Routine PlayHitClipLater() {
    co_await Engine::WaitForSeconds{0.1};
    PlayClip(Configs().SoundsConfig().GetRandomHitClip(), 0.5f);
}

} // namespace

void LoadGame() {
    using Core::Configs::SceneType;
    Engine::LoadSceneAsync(Configs().ScenesConfig().GetSceneIdByType(SceneType::GAME), Engine::LoadSceneMode::Single,
                           [] { Core::Events::EventManager::Fire(Core::Events::SceneChanged(SceneType::GAME)); });
}

// The window records do not exist yet, so the arguments are not handed on.
void ShowWindow(Core::Configs::WindowType type, std::any, std::any) {
    Engine::Instantiate(Configs().WindowsConfig().GetWindowByType(type), CanvasTagged("UI"));
    Core::Events::EventManager::Fire(Core::Events::ShowWindow(type));
}

Engine::Transform* DinamicCanvas() { return CanvasTagged("UI_DINAMIC"); }

void SetPause() {
    Engine::Time::SetTimeScale(0);
    Core::Events::EventManager::Fire(Core::Events::SetPause(true));
}

void Play(Core::Configs::AudioClipType type, float volume) { PlayClip(Configs().SoundsConfig().GetClipByType(type), volume); }

void PlayEnemyHitClip() {
    if (LevelStarter::Instance) LevelStarter::Instance->StartRoutine(PlayHitClipLater());
}

void StartLevel(const std::string& levelId) { Engine::Analytics::Send("start_lvl", {{"lvl", levelId}}); }

void CompleteLevel(const std::string& levelId, int32_t starsCount) {
    Engine::Analytics::Send("pass_lvl", {{"lvl", levelId}, {"stars", std::to_string(starsCount)}});
}

void FailLevel(const std::string& levelId, int32_t waveIndex) {
    Engine::Analytics::Send("fail_lvl", {{"lvl", levelId}, {"wave", std::to_string(waveIndex)}});
}

} // namespace TD::Game::LevelServices
