#pragma once

#include "configs/AudioClipType.h"
#include "configs/LevelTowerUpgradeConfig.h"
#include "configs/TowersConfig.h"

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TD::Game {

class AnimatorCallback;
class Enemy;
class StaticCharacterFlipSprite;
class Tower;

/// A tower's attack cycle: look for enemies in range, play the attack, strike at the animation's
/// release, launch the projectiles, pause.
class AttackTower : public Engine::Component {
public:
    using TowerInfo = Core::Configs::TowersConfig::TowerInfo;
    using UpgradeRow = Core::Configs::LevelTowerUpgradeConfig::LevelTowerUpgradeInfo;

    AttackTower() = default;
    AttackTower(const AttackTower&) = delete;
    AttackTower& operator=(const AttackTower&) = delete;

    /// Starts the cycle for `owner`; called on the tower's first frame.
    void StartCheckEnemys(Tower& owner);
    void AttackAnimationStart();
    void AttackAnimationCompleted();

    /// The base damage raised by the row's percentage, the bonus truncated.
    static int32_t Damage(const TowerInfo& towerInfo, const UpgradeRow& row);
    /// Scaled seconds between attacks: the base speed shortened by the row's percentage.
    static float Pause(const TowerInfo& towerInfo, const UpgradeRow& row);
    /// How many of the enemies found one attack strikes.
    static int32_t TargetCount(const TowerInfo& towerInfo, const UpgradeRow& row);

    Tower* Owner() const;
    Enemy* MainTarget() const;

    Engine::Ref<Engine::Animator> animator;
    std::string bulletPrefab; // the projectile's template
    Engine::Ref<Engine::GameObject> shootPoint;
    Engine::Ref<AnimatorCallback> animatorCallback;
    Engine::Ref<StaticCharacterFlipSprite> staticCharacterFlipSprite;
    Core::Configs::AudioClipType startClip = Core::Configs::AudioClipType::ARCHER_START_ATTACK;
    Core::Configs::AudioClipType shootClip = Core::Configs::AudioClipType::ARCHER_START_ATTACK;
    float soundsVolume = 0.7f;

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual Engine::Routine AttackCoroutine();

private:
    Engine::Routine CheckEnemys();

    Engine::Ref<Tower> owner;
    Engine::Ref<Enemy> mainTarget;
    bool attackIsReady = false;
    std::vector<Engine::Ref<Enemy>> enemys; // the targets, kept across the wind-up
    int32_t mostTargets = 0;                // the most any of the tower's tiers strikes
};

// The four kinds differ only by their templates.
class ArcherTower final : public AttackTower {};
class MagicTower final : public AttackTower {};
class BombTower final : public AttackTower {};
class KnightsTower final : public AttackTower {};

} // namespace TD::Game
