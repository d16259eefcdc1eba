/*
 * Releases the enemies of a wave, finds targets among them and settles their deaths. StartWave
 * runs a WaveRoutine on the level scene's routine host, and that starts an EntryRoutine per wave
 * entry, which clones enemies at intervals and adds them to activeEnemies. The searches go through
 * physics overlaps instead of that list, and their results can then be filtered by immunity. A
 * kill comes back through KillEnemy, which shortens the list and prompts the win check. Init must
 * come before the first wave, as cloning reads the enemy config.
 */
#include "enemies/EnemysController.h"

#include "configs/ConfigHolder.h"
#include "core/LevelRoutineHost.h"
#include "economy/LevelBalanceController.h"
#include "enemies/Enemy.h"
#include "level/EnemySpawnPoint.h"
#include "level/LevelController.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Core::Game {

using TD::Game::Enemy;

void EnemysController::Init() { enemysConfig = &Core::Configs::ConfigHolder::Instance->EnemysConfig(); }

// The framework's Reset would also empty `Instance`; the level flow only wants the list emptied.
void EnemysController::Reset() { activeEnemies.clear(); }

void EnemysController::StartWave(const WaveInfo& waveInfo, SpawnPoints spawnPoints) {
    Engine::Component* host = Core::State::LevelRoutineHost::Get();
    if (!host) throw std::runtime_error("cant start wave, no level scene");
    host->StartRoutine(WaveRoutine(waveInfo, std::move(spawnPoints)));
}

// Both arguments are taken by value: the routine outlives the call that starts it, so references
// could dangle after the first wait.
Engine::Routine EnemysController::WaveRoutine(WaveInfo waveInfo, SpawnPoints spawnPoints) {
    for (const WaveEnemys& entry : waveInfo.WavesInfo()) {
        if (entry.RoadIndex() < 0 || static_cast<size_t>(entry.RoadIndex()) >= spawnPoints.size())
            throw std::runtime_error("road has no spawn point " + std::to_string(entry.RoadIndex()));
        // The wave runs on the host, so the host is there while it does.
        Core::State::LevelRoutineHost::Get()->StartRoutine(
            EntryRoutine(entry, spawnPoints[entry.RoadIndex()]));
        // A queued wave gives each entry a full RELEASE_ENEMYS_TIME before the next starts, so
        // three entries take three periods. Otherwise the entries start without a delay between
        // them, and the single wait after the loop covers them all.
        co_await Engine::WaitForSeconds{waveInfo.IsQueue() ? RELEASE_ENEMYS_TIME : 0.0};
    }
    co_await Engine::WaitForSeconds{waveInfo.IsQueue() ? 0.0 : RELEASE_ENEMYS_TIME};
    LevelController::Instance->CompleteWave();
}

Engine::Routine EnemysController::EntryRoutine(WaveEnemys entry,
                                               Engine::Ref<TD::Game::EnemySpawnPoint> spawnPoint) {
    // Spreads the entry over one period: four enemies come out a quarter of it apart, the last one
    // a quarter before its end. With a count of 0 the loop never runs.
    const float interval = RELEASE_ENEMYS_TIME / static_cast<float>(entry.Count());
    for (int32_t i = 0; i < entry.Count(); ++i) {
        // Checked on every pass, because the spawn point may have been destroyed during the wait.
        if (!spawnPoint) co_return;
        Enemy* enemy = GetEnemyCloneObject(entry.EnemyType());
        enemy->SetCurrency(entry.CurrencyForEnemy());
        enemy->SetParent(spawnPoint->GetTransform());
        enemy->StartMove(spawnPoint->WayPoints());
        activeEnemies.emplace_back(enemy);
        co_await Engine::WaitForSeconds{interval};
    }
}

Enemy* EnemysController::GetEnemyCloneObject(Core::Configs::EnemyType type) {
    const auto& info = enemysConfig->GetEnemyInfoByType(type);
    // A temporary place: EntryRoutine moves the clone to its spawn point through SetParent right
    // after it is returned.
    Engine::GameObject* object = Engine::Instantiate(info.Prefab(), nullptr, Engine::Vector3(500, 500, 500));
    Enemy* enemy = object->GetComponent<Enemy>();
    if (!enemy) {
        // Removes the unusable clone before throwing, so that it does not stay behind in the
        // scene.
        Engine::Destroy(object);
        throw std::runtime_error("enemy template " + info.Prefab() + " has no Enemy");
    }
    enemy->Init(info);
    return enemy;
}

std::vector<Enemy*> EnemysController::GetNearestEnemies(Engine::Vector3 center, float radius) {
    return GetNearestEnemies(center, radius, nullptr);
}

std::vector<Enemy*> EnemysController::GetNearestEnemies(Engine::Vector3 center, float radius,
                                                        Enemy* mainTarget) {
    std::vector<Enemy*> found;
    GetNearestEnemies(center, radius, mainTarget, found);
    return found;
}

// Fills the caller's vector, dropping what it held. A living main target within range goes in
// first, measured by its position, while the others are found by their colliders. Dying enemies
// are skipped, since their objects remain for a while after the kill.
void EnemysController::GetNearestEnemies(Engine::Vector3 center, float radius, Enemy* mainTarget,
                                         std::vector<Enemy*>& found) {
    found.clear();
    if (mainTarget && !mainTarget->IsDie() &&
        Engine::Vector3::Distance(center, mainTarget->GetTransform().GetPosition()) <= radius)
        found.push_back(mainTarget);
    Engine::Physics2D::OverlapCircle(center.XY(), radius, overlaps);
    for (Engine::Collider2D* collider : overlaps)
        if (Enemy* enemy = collider->GetGameObject().GetComponent<Enemy>(); enemy && !enemy->IsDie())
            found.push_back(enemy);
}

std::vector<Enemy*> EnemysController::GetAttackableEnemys(const std::vector<Enemy*>& enemies,
                                                          Core::Configs::AttackType attackType) {
    std::vector<Enemy*> attackable;
    GetAttackableEnemys(enemies, attackType, attackable);
    return attackable;
}

void EnemysController::GetAttackableEnemys(const std::vector<Enemy*>& enemies,
                                           Core::Configs::AttackType attackType,
                                           std::vector<Enemy*>& attackable) {
    // When every enemy is immune the full list is returned, so the result is empty only if the
    // input was.
    if (!TryGetOnlyAttackableEnemys(enemies, attackType, attackable)) attackable = enemies;
}

bool EnemysController::TryGetOnlyAttackableEnemys(const std::vector<Enemy*>& enemies,
                                                  Core::Configs::AttackType attackType,
                                                  std::vector<Enemy*>& attackableEnemy) {
    // The output must be a different vector from the input, which this would otherwise empty
    // before it is read.
    attackableEnemy.clear();
    for (Enemy* enemy : enemies)
        if (!enemy->HasResist(attackType)) attackableEnemy.push_back(enemy);
    return !attackableEnemy.empty();
}

void EnemysController::KillEnemy(Enemy* enemy, float destroyDelay) {
    LevelBalanceController::Instance->AddBalance(enemy->CurrencyValue());
    // Comes before the win check, so the dying enemy is no longer listed when HasEnemys is asked.
    std::erase_if(activeEnemies, [enemy](const Engine::Ref<Enemy>& e) { return e.Get() == enemy; });
    LevelController::Instance->TryWinLevel(HasEnemys());
    // Delayed so that the death animation and the fade can play out on the object.
    Engine::Destroy(&enemy->GetGameObject(), destroyDelay);
}

} // namespace Core::Game
