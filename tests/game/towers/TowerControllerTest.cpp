#include "game/GameTestHelper.h"

#include "economy/LevelBalanceController.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Core::Configs::TowerType;
using Core::Game::LevelBalanceController;
using Core::Game::TowerController;
using FailReasons = TowerController::FailReasons;

// A started game on a fresh first run: level "000" is the active one, so archers are open and mages
// ("001") are locked. Archers cost 70; their rows cost 50 then 80 and need 4 then 8 kills.
class TowerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        controller = TowerController::Instance;
    }

    TD::Game::Tower* Buy(int32_t coins) {
        LevelBalanceController::Instance->SetCoins(coins);
        TD::Game::Tower* tower = nullptr;
        FailReasons reason{};
        EXPECT_TRUE(controller->TryBuyTower(TowerType::ARCHER, tower, reason));
        return tower;
    }

    void Kill(TD::Game::Tower& tower, int times) {
        for (int i = 0; i < times; ++i)
            controller->IncKillByTower(tower);
    }

    // Every case is a first run.
    static std::filesystem::path FreshPrefs() {
        auto path = std::filesystem::temp_directory_path() / "pathkeep-tower-controller-prefs.json";
        std::filesystem::remove(path);
        return path;
    }

    TestGame game{FreshPrefs()};
    TowerController* controller = nullptr;
};

TEST_F(TowerControllerTest, BuyingTestsTheLockBeforeTheCoins) {
    struct Case {
        TowerType type;
        int32_t coins;
        bool bought;
        FailReasons reason;
        int32_t coinsLeft;
    };
    const Case cases[] = {
        {TowerType::ARCHER, 70, true, FailReasons::NONE, 0},
        {TowerType::ARCHER, 69, false, FailReasons::NOT_ENOUGH_MONEY, 69},
        {TowerType::MAGIC, 10, false, FailReasons::IS_LOCKED, 10},
        {TowerType::MAGIC, 1000, false, FailReasons::IS_LOCKED, 1000},
    };
    for (const Case& c : cases) {
        LevelBalanceController::Instance->SetCoins(c.coins);
        TD::Game::Tower* tower = nullptr;
        FailReasons reason = FailReasons::NONE;
        EXPECT_EQ(controller->TryBuyTower(c.type, tower, reason), c.bought) << c.coins;
        EXPECT_EQ(reason, c.reason) << c.coins;
        EXPECT_EQ(tower != nullptr, c.bought) << c.coins;
        EXPECT_EQ(LevelBalanceController::Instance->Coins(), c.coinsLeft) << c.coins;
    }
    EXPECT_EQ(controller->TowerCount(), 1u);
}

TEST_F(TowerControllerTest, KillsEarnLevelsThatPayForTiersAndTheSaleRefundsHalfOfEverything) {
    TD::Game::Tower* tower = Buy(70);
    auto& settings = tower->UpgradeSettings();
    EXPECT_FALSE(settings.UpgradeIsReady());
    Kill(*tower, 3);
    EXPECT_EQ(settings.CurLevel(), 0);
    Kill(*tower, 1);
    EXPECT_EQ(settings.CurLevel(), 1);
    EXPECT_EQ(settings.KilledEnemys(), 0);
    EXPECT_TRUE(settings.UpgradeIsReady());

    LevelBalanceController::Instance->SetCoins(49);
    EXPECT_FALSE(controller->TryUpgradeTier(*tower));
    EXPECT_EQ(settings.CurUpgradeTier(), 0);
    LevelBalanceController::Instance->SetCoins(50);
    ASSERT_TRUE(controller->TryUpgradeTier(*tower));
    tower->AddUpgradePrice(50 / 2);
    EXPECT_EQ(settings.CurUpgradeTier(), 1);
    EXPECT_EQ(settings.UpgradePrice(), 80);
    EXPECT_EQ(LevelBalanceController::Instance->Coins(), 0);

    // The second row needs 8 kills.
    Kill(*tower, 7);
    EXPECT_EQ(settings.CurLevel(), 1);
    Kill(*tower, 1);
    EXPECT_EQ(settings.CurLevel(), 2);

    controller->SellTower(*tower);
    EXPECT_EQ(LevelBalanceController::Instance->Coins(), 35 + 25);
    EXPECT_EQ(controller->TowerCount(), 0u);
}

TEST_F(TowerControllerTest, TheLastTierRefusesAnUpgradeBeforeSpending) {
    TD::Game::Tower* tower = Buy(70);
    Kill(*tower, 4 + 8);
    LevelBalanceController::Instance->SetCoins(1000);
    ASSERT_TRUE(controller->TryUpgradeTier(*tower));
    ASSERT_TRUE(controller->TryUpgradeTier(*tower));
    ASSERT_TRUE(tower->UpgradeSettings().IsLastTier());
    const int32_t coins = LevelBalanceController::Instance->Coins();
    EXPECT_FALSE(controller->TryUpgradeTier(*tower));
    EXPECT_EQ(LevelBalanceController::Instance->Coins(), coins);
    EXPECT_EQ(tower->UpgradeSettings().CurUpgradeTier(), 2);
}

TEST_F(TowerControllerTest, AnUnknownTowerNamesItself) {
    TD::Game::Tower* tower = Buy(70);
    controller->ResetLevel();
    try {
        controller->IncKillByTower(*tower);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cant find tower by tower name :" + tower->GetGameObject().GetName());
    }
}

} // namespace
