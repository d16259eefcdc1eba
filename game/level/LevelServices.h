#pragma once

#include "configs/AudioClipType.h"
#include "configs/WindowType.h"

#include "engine/Transform.h"

#include <any>
#include <cstdint>
#include <string>

// The calls the level makes into the scene, window, speed, sound and analytics controllers, gathered in
// one place while those controllers are being built: each forwards to the named controller once it exists.
namespace TD::Game::LevelServices {

/// `ScenesController.LoadGame`: loads the level scene and announces `SceneChanged` GAME.
void LoadGame();
/// `WindowsController.ShowWindow`: opens the window's template on the "UI" canvas and announces it.
void ShowWindow(Core::Configs::WindowType type, std::any obj = {}, std::any obj2 = {});
/// `WindowsController.DinamicCanvas`: the world-space canvas over the field, or nullptr.
Engine::Transform* DinamicCanvas();
/// `TimelapsController.SetPause`: time scale 0, announced with `SetPause`.
void SetPause();
/// `SoundController.Play(type, volume)`.
void Play(Core::Configs::AudioClipType type, float volume);
/// `SoundController.PlayEnemyHitClip`: the next hit clip, 0.1 s later, on the level's starter.
void PlayEnemyHitClip();
/// `AnalyticsController.StartLevel`, `CompleteLevel`, `FailLevel`.
void StartLevel(const std::string& levelId);
void CompleteLevel(const std::string& levelId, int32_t starsCount);
void FailLevel(const std::string& levelId, int32_t waveIndex);

} // namespace TD::Game::LevelServices
