#include "level/LevelServices.h"

#include "analytics/AnalyticsController.h"
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "level/LevelStarter.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <string>

namespace TD::Game::LevelServices {
namespace {

Core::Configs::ConfigHolder& Configs() { return *Core::Configs::ConfigHolder::Instance; }

// The one place where the level's sounds would be heard: the clips are chosen (and a missing one
// reported) already, and SoundController plays them here once it exists.
void PlayClip(const std::string&, float) {}

Engine::Routine PlayHitClipLater() {
    co_await Engine::WaitForSeconds{0.1};
    PlayClip(Configs().SoundsConfig().GetRandomHitClip(), 0.5f);
}

} // namespace

void LoadGame() { Core::Game::ScenesController::Instance->LoadGame(); }

void ShowWindow(Core::Configs::WindowType type, std::any obj, std::any obj2) {
    Core::Game::UI::WindowsController::Instance->ShowWindow(type, obj, obj2);
}

Engine::Camera* MainCamera() { return Engine::Camera::Main(); }

Engine::Transform* DinamicCanvas() { return Core::Game::UI::WindowsController::Instance->DinamicCanvas(); }

void SetPause() {
    Engine::Time::SetTimeScale(0);
    Core::Events::EventManager::Fire(Core::Events::SetPause(true));
}

void Play(Core::Configs::AudioClipType type, float volume) {
    PlayClip(Configs().SoundsConfig().GetClipByType(type), volume);
}

void PlayEnemyHitClip() {
    if (LevelStarter::Instance) LevelStarter::Instance->StartRoutine(PlayHitClipLater());
}

void StartLevel(const std::string& levelId) { Core::Game::AnalyticsController::StartLevel(levelId); }

void CompleteLevel(const std::string& levelId, int32_t starsCount) {
    Core::Game::AnalyticsController::CompleteLevel(levelId, starsCount);
}

void FailLevel(const std::string& levelId, int32_t waveIndex) {
    Core::Game::AnalyticsController::FailLevel(levelId, waveIndex);
}

} // namespace TD::Game::LevelServices
