/*
 * Plays a tower's life through the running game: bought, fed with kills, levelled up, upgraded for
 * coins and sold. The fixture builds its own asset folder and fixes the prices and kill counts in
 * two config files before the game starts, so the expected sums can be worked out by hand. The
 * tests act through the tower controller and the buttons of the tower's menu, then read the
 * upgrade settings, the visible labels and the level balance. Buying, upgrading and selling each
 * overwrite that shared balance, so coins can't be carried from one helper to the next.
 */
#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include "economy/LevelBalanceController.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/LevelUpEffect.h"
#include "towers/SellTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerUpgradeButton.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Core::Configs::TowerType;
using Core::Game::LevelBalanceController;
using Core::Game::TowerController;
namespace fs = std::filesystem;

// The shipped assets with the tower numbers of the worked example: archers cost 75, their rows cost 50
// then 75 and need 3 then 4 kills; knights cost 1. Everything else is linked, not copied.
class TowerProgressTest : public ::testing::Test {
protected:
    TowerProgressTest() {
        const fs::path shipped = PATHKEEP_TEST_ASSET_DIR;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Configs")
                fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        // Has to be a real copy: Edit rewrites files in this folder, and through a link it would
        // change the shipped assets themselves.
        fs::copy(shipped / "Configs", assets / "Configs");
        Edit("TowersConfig.json", [](nlohmann::json& config) {
            for (auto& tower : config.at("towersDict")) {
                // at() throws when a key is missing, so a renamed field stops the fixture instead
                // of leaving the shipped number in place.
                if (tower.at("key") == "ARCHER") tower.at("value").at("price") = 75;
                if (tower.at("key") == "KNIGHTS") tower.at("value").at("price") = 1;
            }
        });
        Edit("LevelTowerUpgradeConfig.json", [](nlohmann::json& config) {
            for (auto& tower : config.at("upgradeDict")) {
                if (tower.at("key") != "ARCHER") continue;
                auto& rows = tower.at("value").at("levelTowerUpgradeInfos");
                rows[0]["price"] = 50;
                rows[0]["enemysForLevelUp"] = 3;
                rows[1]["price"] = 75;
                rows[1]["enemysForLevelUp"] = 4;
            }
        });
        // The order matters: the files are edited first, then the root is switched, and only then
        // does the game start on the changed numbers.
        Engine::Assets::SetRoot(assets);
        game.Start();
        controller = TowerController::Instance;
    }

    // Parses the whole file, lets the callback change it in memory and writes it back. The output
    // stream is a temporary, so the file is flushed and closed before Edit returns.
    template <class F> void Edit(const char* file, F change) {
        const fs::path path = assets / "Configs" / file;
        auto config = nlohmann::json::parse(TempFolder::Read(path));
        change(config);
        std::ofstream(path) << config.dump(2);
    }

    // Lends 1000 coins so that the price is no obstacle, then empties the balance so that later
    // readings hold only what the test itself brings in.
    TD::Game::Tower& Buy(TowerType type) {
        LevelBalanceController::Instance->SetCoins(1000);
        TD::Game::Tower* tower = nullptr;
        TowerController::FailReasons reason{};
        EXPECT_TRUE(controller->TryBuyTower(type, tower, reason));
        LevelBalanceController::Instance->SetCoins(0);
        return *tower;
    }
    void Kill(TD::Game::Tower& tower, int times) {
        for (int i = 0; i < times; ++i)
            controller->IncKillByTower(tower);
    }
    static TD::Game::LevelTowerBuildMenu& Menu(TD::Game::Tower& tower) {
        return *tower.GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
    }
    // Folds visibility and label into one string, so a single comparison checks both; the label of
    // a hidden indicator is not read.
    static std::string Indicator(TD::Game::Tower& tower) {
        TD::Game::LevelUpEffect& effect = *Menu(tower).LevelUpEffect;
        return effect.levelUpIndicator->ActiveSelf() ? effect.levelText->GetText() : "hidden";
    }
    // Opens the tower's menu and pays its upgrade with exactly the coins asked.
    void PayUpgrade(TD::Game::Tower& tower) {
        Menu(tower).Click();
        // The price is asked anew for each payment because it changes with the tier: 50 for the
        // archers' first, 75 for the second. A balance of zero afterwards shows that the click
        // really charged it.
        LevelBalanceController::Instance->SetCoins(tower.UpgradeSettings().UpgradePrice());
        Menu(tower).upgradeButton->Click();
        EXPECT_EQ(LevelBalanceController::Instance->Coins(), 0);
    }
    // Opens the tower's menu and sells it; returns the coins paid back and the sell button's label.
    std::pair<int32_t, std::string> Sell(TD::Game::Tower& tower) {
        Menu(tower).Click();
        const std::string label = Menu(tower).sellButton->_price->GetText();
        // Emptied just before the sale, so the balance afterwards is the refund alone.
        LevelBalanceController::Instance->SetCoins(0);
        Menu(tower).sellButton->Click();
        return {LevelBalanceController::Instance->Coins(), label};
    }

    // Declared before the members built from its path; destruction runs backwards, so the game
    // ends before the folder goes.
    TempFolder folder;
    fs::path assets = folder.Path();
    TestGame game{folder.Path() / "prefs.json"};
    TowerController* controller = nullptr;
};

TEST_F(TowerProgressTest, TheWorkedExample) {
    TD::Game::Tower& tower = Buy(TowerType::ARCHER);
    const auto& settings = tower.UpgradeSettings();
    Kill(tower, 2);
    EXPECT_EQ(Indicator(tower), "hidden");
    Kill(tower, 1);
    EXPECT_EQ(settings.CurLevel(), 1);
    // Reaching the threshold starts the count again at zero, which is why three more kills don't
    // suffice further down.
    EXPECT_EQ(settings.KilledEnemys(), 0);
    EXPECT_EQ(Indicator(tower), "+1");
    EXPECT_TRUE(settings.UpgradeIsReady());

    PayUpgrade(tower);
    EXPECT_EQ(settings.CurUpgradeTier(), 1);
    EXPECT_EQ(tower.UpgradePrice(), 25);
    EXPECT_EQ(Indicator(tower), "hidden");
    EXPECT_FALSE(Menu(tower).IsOpen());

    Kill(tower, 3);
    EXPECT_EQ(settings.CurLevel(), 1) << "the second row needs four kills";
    Kill(tower, 1);
    EXPECT_EQ(settings.CurLevel(), 2);
    EXPECT_EQ(Indicator(tower), "+1");
    // 75 / 2 gives 37 and the paid tier 50 / 2 gives 25, together 62. The second level is earned
    // but not paid, so it adds nothing.
    EXPECT_EQ(Sell(tower), std::make_pair(62, std::string("+62")));
}

TEST_F(TowerProgressTest, LevelUpsShowTheTiersEarnedAndNotBought) {
    TD::Game::Tower& tower = Buy(TowerType::ARCHER);
    Kill(tower, 3);
    EXPECT_EQ(Indicator(tower), "+1");
    // The kills needed follow the tier paid, not the level reached: with nothing bought the second
    // level again takes three. After one payment the next takes four, and level 3 less tier 1
    // leaves "+2".
    Kill(tower, 3);
    EXPECT_EQ(Indicator(tower), "+2");
    PayUpgrade(tower);
    Kill(tower, 4);
    EXPECT_EQ(tower.UpgradeSettings().CurLevel(), 3);
    EXPECT_EQ(tower.UpgradeSettings().CurUpgradeTier(), 1);
    EXPECT_EQ(Indicator(tower), "+2");
}

TEST_F(TowerProgressTest, ASaleRefundsHalfThePriceAndHalfOfEveryTierPaid) {
    struct Case {
        TowerType type;
        int tiersPaid;
        int32_t refund;
    };
    // Odd prices round down: 75 gives 37 and 1 gives 0. Two paid tiers give 25 + 37 = 62, so the
    // last sale pays 99; halving the whole 200 at once would give 100.
    const Case cases[] = {
        {TowerType::ARCHER, 0, 37}, {TowerType::KNIGHTS, 0, 0}, {TowerType::ARCHER, 2, 37 + 62}};
    for (const Case& c : cases) {
        TD::Game::Tower& tower = Buy(c.type);
        for (int tier = 0; tier < c.tiersPaid; ++tier) {
            // Read again in each round, since paying moves the tower to the next row: three kills
            // first, then four.
            Kill(tower, tower.UpgradeSettings().UpgradeInfo->EnemysForLevelUp());
            PayUpgrade(tower);
        }
        EXPECT_EQ(Sell(tower), std::make_pair(c.refund, "+" + std::to_string(c.refund))) << c.tiersPaid;
    }
}

} // namespace
