/*
 * Runs the real game and compares the analytics events it leaves in the outbox file, line by line
 * and in order. Each case starts the game first, so the start event precedes whatever the case
 * sends itself.
 */
#include "analytics/AnalyticsController.h"
#include "ui/ScenesController.h"

#include "engine/Analytics.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Core::Game::AnalyticsController;
using testing::ElementsAre;

namespace {

class AnalyticsControllerTest : public testing::Test {
protected:
    // Runs once the members are built but before a case calls Start(), so the first frame's event
    // is already captured.
    AnalyticsControllerTest() { Engine::Analytics::Init(folder.Path()); }
    // Runs before the members are destroyed, while the game and its folder still exist.
    ~AnalyticsControllerTest() override { Engine::Analytics::Shutdown(); }

    // The outbox lines without their time and id, which the test does not control.
    std::vector<std::string> Outbox() const {
        std::vector<std::string> events;
        std::ifstream in(Engine::Analytics::OutboxFile());
        for (std::string line; std::getline(in, line);) {
            // Keeps the keys in file order, where plain json would sort them and hide a changed
            // order. A malformed line throws and fails the test.
            nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
            EXPECT_TRUE(event.contains("time") && event.contains("id")) << line;
            event.erase("time");
            event.erase("id");
            events.push_back(event.dump());
        }
        return events;
    }

    // Must stay above `game`, which takes its path from it and, destroyed first, closes the
    // preferences before the folder goes.
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
};

TEST_F(AnalyticsControllerTest, AppStartIsSentOnceFromTheFirstFrame) {
    Engine::World& world = game.Start();
    EXPECT_THAT(Outbox(), ElementsAre(R"({"event":"app_start","properties":{}})"));
    Core::Game::ScenesController::Instance->LoadMap();
    world.Run(10);
    EXPECT_EQ(Outbox().size(), 1u) << "a scene switch starts nothing again";
}

TEST_F(AnalyticsControllerTest, LevelEventsCarryTheirProperties) {
    game.Start();
    AnalyticsController::StartLevel("000");
    AnalyticsController::CompleteLevel("000", 1);
    AnalyticsController::FailLevel("002", 3);
    EXPECT_THAT(Outbox(), ElementsAre(R"({"event":"app_start","properties":{}})",
                                      R"({"event":"start_lvl","properties":{"lvl":"000"}})",
                                      R"({"event":"pass_lvl","properties":{"lvl":"000","stars":1}})",
                                      R"({"event":"fail_lvl","properties":{"lvl":"002","wave":3}})"));
}

} // namespace
