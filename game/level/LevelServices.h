#pragma once

#include "configs/AudioClipType.h"
#include "configs/WindowType.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

#include <any>
#include <cstdint>
#include <string>

// The calls the level and its boosters make into the speed, sound and camera components, gathered in one
// place while those are being built, next to the ones that reach the scene, window and analytics controllers.
namespace TD::Game::LevelServices {

/// `ScenesController.LoadGame`.
void LoadGame();
/// `WindowsController.ShowWindow`.
void ShowWindow(Core::Configs::WindowType type, std::any obj = {}, std::any obj2 = {});
/// `MainSceneCamera.Instance.MainCamera`: the level's camera, or nullptr.
Engine::Camera* MainCamera();
/// `WindowsController.DinamicCanvas`.
Engine::Transform* DinamicCanvas();
/// `TimelapsController.SetPause`: time scale 0, announced with `SetPause`.
void SetPause();
/// `TimelapsController.NormalizeTimeScale`: time scale 1, announced with `SetPause` false.
void NormalizeTimeScale();
/// `SoundController.Play(type, volume)`.
void Play(Core::Configs::AudioClipType type, float volume);
/// `SoundController.PlayEnemyHitClip`: the next hit clip, 0.1 s later, on the level's starter.
void PlayEnemyHitClip();
/// `AnalyticsController.StartLevel`, `CompleteLevel`, `FailLevel`.
void StartLevel(const std::string& levelId);
void CompleteLevel(const std::string& levelId, int32_t starsCount);
void FailLevel(const std::string& levelId, int32_t waveIndex);

} // namespace TD::Game::LevelServices
