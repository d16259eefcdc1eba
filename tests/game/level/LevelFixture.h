/*
 * Gives the level tests a running game, small levels written as JSON, and a record of what the
 * game announces. The constructor starts the game and subscribes; a test then calls Load and moves
 * time on with Step. The handlers store finishes, completed waves, opened windows and life
 * changes, most with their tick, so tests can check order and timing afterwards.
 */
#pragma once

#include "configs/ConfigHolder.h"
#include "configs/ConfigJson.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "enemies/Enemy.h"
#include "enemies/EnemysController.h"
#include "level/LevelController.h"
#include "level/LevelStarter.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

// A started game with the level scene loaded. The game clock is the tick source, so wall-clock timers and
// game time agree at time scale 1.
class LevelFixture : public testing::Test {
protected:
    using LevelInfo = Core::Configs::LevelsConfig::LevelInfo;

    LevelFixture() {
        game.Start();
        using namespace Core::Events;
        // Subscribed after Start but before any Load, so the records also hold what loading a
        // level announces.
        EventManager::Subscribe(this, Action<FinishedLevel>(&LevelFixture::OnFinished, this));
        EventManager::Subscribe(this, Action<CompleteWave>(&LevelFixture::OnCompleteWave, this));
        EventManager::Subscribe(this, Action<ShowWindow>(&LevelFixture::OnShowWindow, this));
        EventManager::Subscribe(this, Action<LevelLivesChange>(&LevelFixture::OnLives, this));
    }
    // Runs before the members are destroyed, so the records still exist while the game stops.
    ~LevelFixture() override { game.Stop(); }

    // A level written inline: {"isQueue":…, "wavesInfo":[…]} waves on one of the shipped roads.
    static LevelInfo MakeLevel(const nlohmann::json& waves, const char* roadType = "VAR1") {
        // The id is always "000", which is also the id under which a test finds the progress of a
        // level made here.
        return Core::Configs::ConfigJson::Parse<LevelInfo>(
            {{"id", "000"},
             {"startBalance", 100},
             {"reward", {{"HardCurrency", 5}, {"SoftCurrency", 0}}},
             {"wavesInfo", waves},
             {"roadType", roadType}});
    }
    static nlohmann::json Entry(const char* enemy, int count, int road = 0, int coins = 5) {
        return {{"currencyForEnemy", coins}, {"enemyType", enemy}, {"count", count}, {"roadIndex", road}};
    }

    // Loads the level as the game does and runs until the level scene has started it.
    void Load(const LevelInfo& level) {
        // Can be called again within a test to replace the level; the records are kept, so clear
        // them if only the new level counts. The ASSERT leaves only this function, not the test
        // body that called it.
        Core::Game::LevelController::Instance->LoadLevel(level);
        Step(3);
        ASSERT_TRUE(TD::Game::LevelStarter::Instance) << "the level scene did not start";
    }
    void Step(int ticks = 1) { game.world->Run(ticks); }
    static Core::Game::LevelController& Level() { return *Core::Game::LevelController::Instance; }
    static Core::Game::EnemysController& Enemies() { return *Core::Game::EnemysController::Instance; }

    void OnFinished(const Core::Events::FinishedLevel&) { finishedTicks.push_back(game.world->TickCount()); }
    void OnCompleteWave(const Core::Events::CompleteWave& e) {
        completeWaves.push_back({game.world->TickCount(), e.IsLast});
    }
    void OnShowWindow(const Core::Events::ShowWindow& e) {
        windows.push_back({game.world->TickCount(), e.Type});
    }
    void OnLives(const Core::Events::LevelLivesChange& e) { lives.push_back(e.Lives); }

    struct Completed {
        int64_t tick;
        bool isLast;
    };
    struct Opened {
        int64_t tick;
        Core::Configs::WindowType type;
    };

    TempFolder folder;
    // Declared after folder because it takes its path from it, and therefore destroyed before the
    // folder.
    TestGame game{folder.Path() / "prefs.json"};
    std::vector<int64_t> finishedTicks;
    std::vector<Completed> completeWaves;
    std::vector<Opened> windows;
    std::vector<int> lives;
};
