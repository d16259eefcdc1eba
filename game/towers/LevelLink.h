#pragma once

#include "configs/AttackType.h"
#include "configs/AudioClipType.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

// The calls the towers and the HUD make into the level, its enemies and the sound effects, in one place
// while those are built elsewhere: each forwards to the named operation once it exists, and reaches
// nothing before.
namespace TD::Game::LevelLink {

/// `SoundController.Play(type, volume)`.
void Play(Core::Configs::AudioClipType type, float volume);
/// `LevelController.StartWave`.
void StartWave();
/// `LevelController.GetWavesDescription`: "Wave 1 / 3".
std::string GetWavesDescription();

/// `EnemysController.GetNearestEnemies(center, radius, mainTarget)` filtered by `GetAttackableEnemys`;
/// `found` is cleared first and holds the enemies' objects.
void FindAttackableEnemys(Engine::Vector3 center, float radius, Engine::GameObject* mainTarget,
                          Core::Configs::AttackType attackType, std::vector<Engine::GameObject*>& found);
/// `Enemy.TryKill`: true when the hit killed the enemy.
bool TryKill(Engine::GameObject& enemy, int32_t damage, Core::Configs::AttackType attackType);
/// `Enemy.TryStan`.
void TryStan(Engine::GameObject& enemy, float duration, Core::Configs::AttackType attackType);
/// `Enemy.SlowDown`.
void SlowDown(Engine::GameObject& enemy, float duration);

} // namespace TD::Game::LevelLink

namespace TD::Game::LevelLink {

/// `TextAnimation.Show(text)` of the floating warning on `warning`'s object.
void ShowWarning(Engine::GameObject& warning, const std::string& text);

} // namespace TD::Game::LevelLink
