/*
 * Times a single world tick while 500 enemies walk. The startup scene is loaded and ticked first,
 * since the level, config and enemy controllers are reached through static instances; the level
 * and the crowd are then set up outside the timed loop. Static game state and the preferences file
 * outlive the world, so they are cleaned up separately at the end.
 */
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameStarter.h"
#include "enemies/Enemy.h"
#include "level/EnemySpawnPoint.h"
#include "level/EnemysController.h"
#include "level/LevelController.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// One tick of level "000" with 500 enemies walking its road (no towers yet).
void BM_LevelTickWith500WalkingEnemies(benchmark::State& state) {
    // The process id keeps benchmark processes running at the same time from sharing one
    // preferences file.
    const auto prefs =
        std::filesystem::temp_directory_path() / ("pathkeep-bench-" + std::to_string(::getpid()) + ".json");
    Engine::Assets::SetRoot(Engine::Application::DefaultAssetDir());
    Engine::Prefs::Open(prefs);
    {
        // This scope destroys the world before the static state below is reset.
        Engine::World world;
        world.LoadSceneAsync(Engine::Scenes::Startup(), Engine::LoadSceneMode::Single);
        world.Run(3);
        auto& level = *Core::Game::LevelController::Instance;
        level.LoadLevel(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        world.Run(3);
        // A path that never ends, so every enemy is still walking whatever the number of iterations.
        Engine::GameObject* spawn = Engine::Find("SpawnPoint0");
        Engine::GameObject* farAway = Engine::GameObject::Create("FarAway");
        farAway->GetTransform().SetPosition({1e6f, 0, 0});
        const TD::Game::MovebleEnemy::WayPoints path = {spawn, farAway};
        auto& enemies = *Core::Game::EnemysController::Instance;
        for (int i = 0; i < 500; ++i) {
            TD::Game::Enemy* enemy = enemies.GetEnemyCloneObject(Core::Configs::EnemyType::VAR1);
            enemy->SetParent(spawn->GetTransform());
            // Strings the crowd out in the spawn point's local space: enemy 0 at x = 0, enemy 499
            // at -9.98.
            enemy->GetTransform().SetLocalPosition({-0.02f * static_cast<float>(i), 0, 0});
            enemy->StartMove(path);
        }
        // Keeps the first ticks after the spawning out of the measurement.
        world.Run(2);
        for (auto _ : state)
            world.Tick();
    }
    // The library may call this function several times while choosing an iteration count, so each
    // call must leave a fresh start for the next.
    Core::Events::EventManager::Shutdown();
    Core::Game::GameStarter::isInited = false;
    Engine::Prefs::Close();
    std::filesystem::remove(prefs);
}
BENCHMARK(BM_LevelTickWith500WalkingEnemies)->Unit(benchmark::kMicrosecond);

} // namespace
