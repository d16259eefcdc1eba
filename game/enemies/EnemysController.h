#pragma once

#include "configs/AttackType.h"
#include "configs/EnemyType.h"
#include "configs/LevelsConfig.h"
#include "core/StateController.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"

#include <vector>

namespace Core::Configs {
class EnemysConfig;
}

namespace TD::Game {
class Enemy;
class EnemySpawnPoint;
} // namespace TD::Game

namespace Core::Game {

/// Releases the enemies of a wave onto the road, keeps the enemies alive on the level, answers which of
/// them stand in a circle or can be hurt by an attack type, and books a kill.
class EnemysController final : public Core::State::StateController<EnemysController> {
public:
    using WaveInfo = Core::Configs::LevelsConfig::WaveInfo;
    using WaveEnemys = Core::Configs::LevelsConfig::WaveEnemys;
    using SpawnPoints = std::vector<Engine::Ref<TD::Game::EnemySpawnPoint>>;

    /// Seconds over which one wave entry's enemies are released, and between the entries of a queued wave.
    static constexpr float RELEASE_ENEMYS_TIME = 10.0f;

    void Init() override;
    /// Forgets every active enemy at a level load. (The controller itself stays installed.)
    void Reset() override;

    bool HasEnemys() const { return !activeEnemies.empty(); }
    /// Enemies released and not yet killed, in order of release.
    const std::vector<Engine::Ref<TD::Game::Enemy>>& ActiveEnemies() const { return activeEnemies; }
    /// Runs the wave on the level's starter and returns at once.
    void StartWave(const WaveInfo& waveInfo, SpawnPoints spawnPoints);
    /// A new initialised enemy of that kind, out of sight until it is placed.
    TD::Game::Enemy* GetEnemyCloneObject(Core::Configs::EnemyType type);
    /// The living enemies whose colliders overlap the circle.
    std::vector<TD::Game::Enemy*> GetNearestEnemies(Engine::Vector3 center, float radius);
    /// As above with `mainTarget` first when it lives and stands within the radius.
    std::vector<TD::Game::Enemy*> GetNearestEnemies(Engine::Vector3 center, float radius,
                                                    TD::Game::Enemy* mainTarget);
    /// As above, into `found` (emptied first), so a caller that searches every attack reuses its buffer.
    void GetNearestEnemies(Engine::Vector3 center, float radius, TD::Game::Enemy* mainTarget,
                           std::vector<TD::Game::Enemy*>& found);
    /// The enemies not immune to `attackType`, or all of them when every one is.
    static std::vector<TD::Game::Enemy*> GetAttackableEnemys(const std::vector<TD::Game::Enemy*>& enemies,
                                                             Core::Configs::AttackType attackType);
    /// As above, into `attackable` (emptied first).
    static void GetAttackableEnemys(const std::vector<TD::Game::Enemy*>& enemies,
                                    Core::Configs::AttackType attackType,
                                    std::vector<TD::Game::Enemy*>& attackable);
    /// The enemies not immune to `attackType`; whether there are any.
    static bool TryGetOnlyAttackableEnemys(const std::vector<TD::Game::Enemy*>& enemies,
                                           Core::Configs::AttackType attackType,
                                           std::vector<TD::Game::Enemy*>& attackableEnemy);
    /// Pays the enemy's coins, drops it from the active list, tests the win, removes its object later.
    void KillEnemy(TD::Game::Enemy* enemy, float destroyDelay);

private:
    Engine::Routine WaveRoutine(WaveInfo waveInfo, SpawnPoints spawnPoints);
    Engine::Routine EntryRoutine(WaveEnemys entry, Engine::Ref<TD::Game::EnemySpawnPoint> spawnPoint);

    const Core::Configs::EnemysConfig* enemysConfig = nullptr;
    std::vector<Engine::Ref<TD::Game::Enemy>> activeEnemies;
    std::vector<Engine::Collider2D*> overlaps; // reused by every circle query
};

} // namespace Core::Game
