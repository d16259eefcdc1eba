/*
 * Makes a save really fail by capping the size of files, then checks that the banner shows the
 * system's error text in the current scene, shows it again in the level scene, and goes away with
 * the next save that succeeds.
 */
#include "ui/SaveProblemBanner.h"
#include "economy/BalanceController.h"
#include "level/LevelController.h"

#include "engine/FileSizeLimit.h"
#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// The text of the banner of the scene on screen while it shows, else an empty string.
std::string Banner(const Engine::World& world) {
    Engine::GameObject* root = world.Find("SaveProblemBanner");
    auto* banner = root ? root->GetComponent<Core::Game::UI::SaveProblemBanner>() : nullptr;
    if (!banner) {
        ADD_FAILURE() << "no banner in the scene";
        return "";
    }
    return banner->panel->ActiveSelf() ? banner->text->GetText() : "";
}

TEST(SaveProblemBannerTest, AFailedSaveShowsInEverySceneUntilASaveSucceeds) {
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    Engine::World& world = game.Start();
    EXPECT_EQ(Banner(world), "");

    const std::string full = "progress can't be saved: " + std::string(std::strerror(EFBIG));
    {
        // Lives only as long as this block: the AddBalance after it must be able to save, or the
        // banner would never clear.
        FileSizeLimit limit(8);
        Core::Game::BalanceController::Instance->AddBalance(Core::Configs::PriceInfo(0, 5));
        world.Run(1);
        EXPECT_EQ(Banner(world), full);
        Core::Game::LevelController::Instance->LoadLevel(
            Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        world.Run(8);
        ASSERT_NE(world.Find("[LevelStarter]"), nullptr);
        EXPECT_EQ(Banner(world), full) << "the level's banner did not take over";
    }
    Core::Game::BalanceController::Instance->AddBalance(Core::Configs::PriceInfo(0, 1));
    world.Run(1);
    EXPECT_EQ(Banner(world), "");
    // The raw string keeps its backslashes, so this looks for an escaped quote: the balance is
    // stored as JSON text inside a JSON string.
    EXPECT_NE(TempFolder::Read(folder.Path() / "prefs.json").find(R"(\"HardCurrency\":)"), std::string::npos);
}

} // namespace
