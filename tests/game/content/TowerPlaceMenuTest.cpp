/*
 * Cuts the tower config down to three kinds in a copy of the content, starts the game on that copy
 * and loads level 000. The buy buttons of the first tower place are then checked for their kinds,
 * their order and their positions. The copy is built before the game and so outlives it, because
 * its folder also holds the preferences file the game is given.
 */
#include "game/GameTestHelper.h"
#include "game/content/ContentCopy.h"

#include "configs/ConfigHolder.h"
#include "level/LevelController.h"
#include "level/LevelStarter.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Core::Configs::TowerType;

// The menu is made of the tower config, not of a fixed set: three kinds listed knights first give three
// buttons in that order, two to a row.
TEST(TowerPlaceMenuTest, OffersTheConfiguredKindsInTheirOrderTwoToARow) {
    ContentCopy copy;
    copy.Edit("Configs/TowersConfig", [](nlohmann::json& towers) {
        nlohmann::json kept = nlohmann::json::array();
        // The outer loop runs over the wanted keys, so the kept entries follow this order and not
        // the one in the shipped file.
        for (const char* key : {"KNIGHTS", "ARCHER", "MAGIC"})
            for (const auto& entry : towers["towersDict"])
                if (entry["key"] == key) kept.push_back(entry);
        towers["towersDict"] = kept;
    });
    TestGame game{copy.folder.Path() / "prefs.json"};
    // Set again after the game object is built, so that Start runs with the edited copy as root
    // whatever root was in force before.
    Engine::Assets::SetRoot(copy.folder.Path());
    game.Start();
    Core::Game::LevelController::Instance->LoadLevel(
        Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
    game.world->Run(3);
    ASSERT_TRUE(TD::Game::LevelStarter::Instance);

    const auto places = Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>();
    ASSERT_FALSE(places.empty());
    std::vector<TowerType> kinds;
    std::vector<Engine::Vector3> at;
    for (const auto& [type, button] : places.front()->buyButtonsDict) {
        kinds.push_back(type);
        at.push_back(button->GetTransform().GetLocalPosition());
    }
    EXPECT_EQ(kinds, (std::vector<TowerType>{TowerType::KNIGHTS, TowerType::ARCHER, TowerType::MAGIC}));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_LT(at[0].x, at[1].x) << "the first two side by side";
    EXPECT_EQ(at[0].y, at[1].y);
    EXPECT_EQ(at[2].x, at[0].x) << "the third below the first";
    EXPECT_LT(at[2].y, at[0].y);
    // BOMBS was left out of the rewritten list, so no button object may carry its name.
    EXPECT_EQ(Engine::Find("BuyBOMBS"), nullptr);
}

} // namespace
