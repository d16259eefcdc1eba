#include "AllocationCounter.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameStarter.h"
#include "economy/LevelBalanceController.h"
#include "economy/PlayerProgressController.h"
#include "enemies/Enemy.h"
#include "level/EnemySpawnPoint.h"
#include "level/EnemysController.h"
#include "level/LevelController.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Core::Configs::TowerType;
using Engine::GameObject;
using Engine::Vector3;
using WayPoints = TD::Game::MovebleEnemy::WayPoints;

constexpr int EnemyCount = 500;
constexpr int TowerCount = 40;
constexpr int RoadPasses = 200; // back and forth: far more walking than any run needs
constexpr int WarmUpTicks = 600;
constexpr TowerType Kinds[] = {TowerType::ARCHER, TowerType::MAGIC, TowerType::BOMBS, TowerType::KNIGHTS};

// Level "000" with every tower place filled and more towers beside the road, all four kinds; the enemies
// walk a path that never ends, and every one a tower kills is replaced, so the numbers on the field hold.
class TowersLevel final {
public:
    explicit TowersLevel(bool inRange) {
        Engine::Assets::SetRoot(Engine::Application::DefaultAssetDir());
        Engine::Prefs::Open(prefs);
        world->LoadSceneAsync(Engine::Scenes::Startup(), Engine::LoadSceneMode::Single);
        world->Run(3);
        Core::Game::LevelController::Instance->LoadLevel(
            Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        world->Run(3);
        // Opens the mages and the knights too.
        Core::Game::PlayerProgressController::Instance->SetActiveLevelId("001");
        Core::Game::LevelBalanceController::Instance->SetCoins(1000000);

        GameObject* spawn = Engine::Find("SpawnPoint0");
        const WayPoints& road = spawn->GetComponent<TD::Game::EnemySpawnPoint>()->WayPoints();
        BuildTowers(*spawn->GetTransform().GetParent(), road);
        const WayPoints lane = inRange ? road : FarLane(spawn->GetTransform());
        for (int pass = 0; pass < RoadPasses; ++pass)
            if (pass % 2 == 0)
                path.insert(path.end(), lane.begin(), lane.end());
            else
                path.insert(path.end(), lane.rbegin(), lane.rend());
        parent = &spawn->GetTransform();
        enemies.resize(EnemyCount);
        Refill();
        for (int i = 0; i < WarmUpTicks; ++i)
            Tick();
    }
    TowersLevel(const TowersLevel&) = delete;
    TowersLevel& operator=(const TowersLevel&) = delete;
    ~TowersLevel() {
        world.reset();
        Core::Events::EventManager::Shutdown();
        Core::Game::GameStarter::isInited = false;
        Engine::Prefs::Close();
        std::filesystem::remove(prefs);
    }

    // Counts the heap allocations of the tick itself; the refill after it is the benchmark's own.
    void Tick() {
        const long before = Bench::Allocations();
        world->Tick();
        tickAllocations += Bench::Allocations() - before;
        Refill();
    }

    long tickAllocations = 0;
    long refills = 0;

private:
    static std::filesystem::path PrefsFile() {
        return std::filesystem::temp_directory_path() /
               ("pathkeep-towers-bench-" + std::to_string(::getpid()) + ".json");
    }

    // Every place through its own menu, the rest on the road's bends and between them, on alternate sides.
    void BuildTowers(Engine::Transform& roadRoot, const WayPoints& road) {
        int built = 0;
        for (TD::Game::TowerPivot* place :
             roadRoot.GetGameObject().GetComponentsInChildren<TD::Game::TowerPivot>()) {
            place->Click();
            place->buyButtonsDict[built % 4].second->Click();
            ++built;
        }
        const int extra = TowerCount - built;
        const size_t segments = road.size() - 1;
        for (int i = 0; i < extra; ++i) {
            const float along =
                static_cast<float>(i) * static_cast<float>(segments) / static_cast<float>(extra);
            const size_t s = static_cast<size_t>(along);
            const Vector3 a = road[s]->GetTransform().GetPosition();
            const Vector3 b = road[s + 1]->GetTransform().GetPosition();
            const Vector3 d = b - a;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            const float side = i % 2 == 0 ? 1.1f : -1.1f;
            const Vector3 at =
                a + d * (along - static_cast<float>(s)) + Vector3(-d.y, d.x, 0) * (side / length);
            GameObject* stand = GameObject::Create("TowerStand", &roadRoot);
            stand->GetTransform().SetPosition(at);
            TD::Game::Tower* tower = nullptr;
            Core::Game::TowerController::FailReasons reason{};
            if (!Core::Game::TowerController::Instance->TryBuyTower(Kinds[(built + i) % 4], tower, reason))
                throw std::runtime_error("bench could not buy a tower");
            tower->SetParent(stand->GetTransform());
        }
    }

    // A lane well below the field, out of every tower's reach.
    static WayPoints FarLane(Engine::Transform& parent) {
        WayPoints lane;
        for (float x : {-8.0f, 8.0f}) {
            GameObject* point = GameObject::Create("FarLane", &parent);
            point->GetTransform().SetPosition({x, -40, 0});
            lane.emplace_back(point);
        }
        return lane;
    }

    // A fresh enemy somewhere along the first stretch of the path, walking the rest of it.
    void Refill() {
        for (Engine::Ref<TD::Game::Enemy>& slot : enemies) {
            if (slot && !slot->IsDie()) continue;
            const size_t from = static_cast<size_t>(next % 13);
            const float t = static_cast<float>(next % 7) / 7.0f;
            ++next;
            TD::Game::Enemy* enemy =
                Core::Game::EnemysController::Instance->GetEnemyCloneObject(Core::Configs::EnemyType::VAR1);
            enemy->SetParent(*parent);
            const Vector3 a = path[from]->GetTransform().GetPosition();
            const Vector3 b = path[from + 1]->GetTransform().GetPosition();
            enemy->GetTransform().SetPosition(a + (b - a) * t);
            enemy->StartMove(WayPoints(path.begin() + static_cast<long>(from) + 1, path.end()));
            slot = enemy;
            ++refills;
        }
    }

    std::filesystem::path prefs = PrefsFile();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    WayPoints path;
    Engine::Transform* parent = nullptr;
    std::vector<Engine::Ref<TD::Game::Enemy>> enemies;
    long next = 0;
};

// One tick with 500 walking enemies and 40 towers: attacking them (argument 1), or searching an empty
// circle once per pause while the enemies walk out of reach (0). Reports the median tick, the heap
// allocations per tick and the enemies killed (and replaced) per tick.
void BM_TowersTick(benchmark::State& state) {
    TowersLevel level(state.range(0) != 0);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    const long allocationsBefore = level.tickAllocations;
    const long refillsBefore = level.refills;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Tick();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["allocs_per_tick"] = benchmark::Counter(
        static_cast<double>(level.tickAllocations - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["kills_per_tick"] = benchmark::Counter(static_cast<double>(level.refills - refillsBefore),
                                                          benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TowersTick)->Arg(1)->Arg(0)->ArgName("attacking")->Unit(benchmark::kMicrosecond);

} // namespace
