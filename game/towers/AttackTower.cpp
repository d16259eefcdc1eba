/*
 * Runs a tower's attack loop as a routine: find targets, wind up, strike, pause.
 * `StartCheckEnemys` stores the tower and starts `CheckEnemys`, which runs one `AttackCoroutine`
 * at a time and then waits out the pause. The routines and the animation callbacks share
 * `attackIsReady`: the loop clears it, the release event sets it and the attack waits for it. The
 * tower and its targets are looked up again after a wait, because either may be gone by then; a
 * missing tower ends the loop.
 */
#include "towers/AttackTower.h"

#include "audio/SoundController.h"
#include "configs/ConfigHolder.h"
#include "enemies/Enemy.h"
#include "enemies/EnemysController.h"
#include "towers/AnimatorCallback.h"
#include "towers/StaticCharacterFlipSprite.h"
#include "towers/Tower.h"
#include "towers/TowerBullet.h"
#include "towers/TowerController.h"

#include "engine/Templates.h"

#include <algorithm>

namespace TD::Game {
namespace {

// Compares every tier instead of trusting the last one, so a table whose middle tier strikes the
// most still gives the right number. With no tiers the result is 0.
int32_t MostTargets(const AttackTower::TowerInfo& towerInfo, Core::Configs::TowerType towerType) {
    const auto& upgrades = Core::Configs::ConfigHolder::Instance->LevelTowerUpgradeConfig();
    int32_t most = 0;
    for (int tier = 0; tier < upgrades.TierCount(towerType); ++tier)
        most = std::max(
            most, AttackTower::TargetCount(towerInfo, upgrades.GetUpgradeInfoByLevelIndex(tier, towerType)));
    return most;
}

} // namespace

void AttackTower::Awake() {
    if (!animatorCallback) return;
    // The `this` key lets `OnDestroy` remove both entries; the lambdas hold a raw pointer and must
    // not outlive the component.
    animatorCallback->CompleteCallback.emplace_back(this, [this] { AttackAnimationCompleted(); });
    animatorCallback->StartCallback.emplace_back(this, [this] { AttackAnimationStart(); });
}

void AttackTower::OnDestroy() {
    if (animatorCallback) animatorCallback->RemoveListeners(this);
}

Tower* AttackTower::Owner() const { return owner.Get(); }

Enemy* AttackTower::MainTarget() const { return mainTarget.Get(); }

void AttackTower::AttackAnimationStart() {
    Core::Game::SoundController::Instance->Play(startClip, soundsVolume);
}

void AttackTower::AttackAnimationCompleted() {
    attackIsReady = true;
    Core::Game::SoundController::Instance->Play(shootClip, soundsVolume);
}

int32_t AttackTower::Damage(const TowerInfo& towerInfo, const UpgradeRow& row) {
    // A base of 15 with a factor of 0.25 gives a bonus of 3.75, cut to 3, so 18 in all.
    return towerInfo.BaseDamage() +
           static_cast<int32_t>(row.DamageFactor() * static_cast<float>(towerInfo.BaseDamage()));
}

float AttackTower::Pause(const TowerInfo& towerInfo, const UpgradeRow& row) {
    const float speed = towerInfo.BaseSpeed();
    // A base of 2 with a factor of 0.25 gives 1.5 seconds; a factor of 1 leaves no pause.
    return speed - speed * row.SpeedFactor();
}

int32_t AttackTower::TargetCount(const TowerInfo& towerInfo, const UpgradeRow& row) {
    return towerInfo.TargetCounts() + row.EnemysCount();
}

void AttackTower::StartCheckEnemys(Tower& tower) {
    owner = &tower;
    mostTargets = MostTargets(tower.TowerInfo(), tower.TowerType());
    // Room for the largest tier is taken once, so filling the list for an attack within that size
    // needs no new memory.
    enemys.reserve(static_cast<size_t>(mostTargets));
    StartRoutine(CheckEnemys());
}

Engine::Routine AttackTower::CheckEnemys() {
    for (;;) {
        // Cleared before each attack, so a release event that came during the pause cannot let the
        // next attack skip its wind-up.
        attackIsReady = false;
        co_await StartRoutine(AttackCoroutine());
        Tower* tower = owner.Get();
        if (!tower) co_return;
        // The row is read after the attack, so a tier bought meanwhile already sets this pause.
        co_await Engine::WaitForSeconds{Pause(tower->TowerInfo(), *tower->UpgradeSettings().UpgradeInfo)};
    }
}

Engine::Routine AttackTower::AttackCoroutine() {
    Tower* tower = owner.Get();
    if (!tower) co_return;
    const TowerInfo& towerInfo = tower->TowerInfo();
    const auto& upgradeSettings = tower->UpgradeSettings();
    const Core::Configs::AttackType attackType = towerInfo.AttackType();
    // Every tower's search buffers: a search ends before the routine first waits, so no two overlap, and
    // the buffers stop growing once as big as the largest crowd.
    static std::vector<Enemy*> nearest, attackable;
    Core::Game::EnemysController::Instance->GetNearestEnemies(
        GetTransform().GetPosition(), towerInfo.BaseRadius(), mainTarget.Get(), nearest);
    Core::Game::EnemysController::GetAttackableEnemys(nearest, attackType, attackable);
    // Finding nobody ends the attack, but `CheckEnemys` still waits the full pause before it
    // searches again.
    if (attackable.empty()) co_return;
    // Only as many as an attack can strike, so the list never grows past the most the tower's tiers strike.
    const auto strikable =
        static_cast<size_t>(std::max(mostTargets, TargetCount(towerInfo, *upgradeSettings.UpgradeInfo)));
    // The targets are copied out of the shared buffer because another tower's search may overwrite
    // it during the wait below.
    enemys.assign(attackable.begin(),
                  attackable.begin() + static_cast<long>(std::min(attackable.size(), strikable)));
    if (staticCharacterFlipSprite)
        staticCharacterFlipSprite->SetCharacterDirection(attackable.front()->GetGameObject());
    if (animator)
        animator->SetTrigger("attack");
    else
        attackIsReady = true; // nothing to wind up
    // With an animator set, the flag comes from `AttackAnimationCompleted`, so the attack clip
    // must carry the release event and `animatorCallback` must be linked.
    co_await Engine::WaitUntil{[this] { return attackIsReady; }};

    tower = owner.Get();
    if (!tower) co_return;
    const UpgradeRow& row = *upgradeSettings.UpgradeInfo; // an upgrade bought during the wind-up counts
    const int32_t damage = Damage(towerInfo, row);
    // The list may hold more than the current tier strikes: 3 stored with a count of 2 hits two,
    // and a count raised to 3 during the wind-up hits all three.
    const size_t count =
        std::min(enemys.size(), static_cast<size_t>(std::max(0, TargetCount(towerInfo, row))));
    for (size_t i = 0; i < count; ++i) {
        mainTarget = enemys.front();
        Enemy* enemy = enemys[i].Get();
        if (!enemy) continue; // removed from the field during the wind-up
        if (enemy->TryKill(damage, attackType)) Core::Game::TowerController::Instance->IncKillByTower(*tower);
        enemy->TryStan(row.StanDuration(), attackType);
        enemy->SlowDown(row.SlowDuration());
        // Later targets have already taken their hit above; just their projectile is left out.
        if (towerInfo.OneProjectilePerAttack() && i > 0) continue;
        const Engine::Vector3 from =
            shootPoint ? shootPoint->GetTransform().GetPosition() : GetTransform().GetPosition();
        Engine::GameObject* bullet = Engine::InstantiatePooled(bulletPrefab, nullptr, from);
        if (auto* flying = bullet->GetComponent<TowerBullet>()) flying->StartFly(enemy->GetGameObject());
    }
}

} // namespace TD::Game
