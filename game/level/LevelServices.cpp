/*
 * Passes calls from the level code straight on to the controllers and keeps no state of its own.
 * The window, scene, sound and time calls go through a controller's Instance without testing it,
 * so those controllers must exist first. The analytics calls are static and need no instance.
 */
#include "level/LevelServices.h"

#include "analytics/AnalyticsController.h"
#include "audio/SoundController.h"
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "hud/TimelapsController.h"
#include "level/LevelStarter.h"
#include "touch/MainSceneCamera.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <string>

namespace TD::Game::LevelServices {
void LoadGame() { Core::Game::ScenesController::Instance->LoadGame(); }

void ShowWindow(Core::Configs::WindowType type, std::any obj, std::any obj2) {
    Core::Game::UI::WindowsController::Instance->ShowWindow(type, obj, obj2);
}

Engine::Camera* MainCamera() {
    // The one call here that tests its target, so callers get nullptr when there is no camera
    // component and have to check for it.
    return MainSceneCamera::Instance ? MainSceneCamera::Instance->MainCamera() : nullptr;
}

Engine::Transform* DinamicCanvas() { return Core::Game::UI::WindowsController::Instance->DinamicCanvas(); }

void SetPause() { Core::Game::TimelapsController::Instance->SetPause(); }

void NormalizeTimeScale() { Core::Game::TimelapsController::Instance->NormalizeTimeScale(); }

void Play(Core::Configs::AudioClipType type, float volume) {
    Core::Game::SoundController::Instance->Play(type, volume);
}

void PlayEnemyHitClip() { Core::Game::SoundController::Instance->PlayEnemyHitClip(); }

void StartLevel(const std::string& levelId) { Core::Game::AnalyticsController::StartLevel(levelId); }

void CompleteLevel(const std::string& levelId, int32_t starsCount) {
    Core::Game::AnalyticsController::CompleteLevel(levelId, starsCount);
}

void FailLevel(const std::string& levelId, int32_t waveIndex) {
    // The number goes on unchanged. LevelController reports curWaveIndex + 1 to the same analytics
    // call, which makes the first wave 1.
    Core::Game::AnalyticsController::FailLevel(levelId, waveIndex);
}

} // namespace TD::Game::LevelServices
