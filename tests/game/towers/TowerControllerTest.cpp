/*
 * Checks the tower controller's rules for buying, counting kills, upgrading and selling, without
 * tapping buttons or loading a level scene through the fixture. Each test starts a fresh game,
 * usually buys one archer through Buy, and feeds it kills. Kills raise the tower's level, a level
 * makes an upgrade ready, and the upgrade then takes coins. Thresholds and prices are read from
 * the config rows, so the tests follow its numbers; only the archer's price of 70 is written out.
 */
#include "game/GameTestHelper.h"

#include "economy/LevelBalanceController.h"
#include "towers/LevelUpEffect.h"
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
// ("001") are locked. Archers cost 70; their upgrade rows come from the shipped config.
class TowerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        controller = TowerController::Instance;
    }

    // The coins are set and not added, so whatever the purse held before is gone. The EXPECT does
    // not stop the test, so callers pass 70, the full price, to be sure of a tower.
    TD::Game::Tower* Buy(int32_t coins) {
        LevelBalanceController::Instance->SetCoins(coins);
        TD::Game::Tower* tower = nullptr;
        FailReasons reason{};
        EXPECT_TRUE(controller->TryBuyTower(TowerType::ARCHER, tower, reason));
        return tower;
    }

    static const Core::Configs::LevelTowerUpgradeConfig::LevelTowerUpgradeInfo& Row(int tier) {
        return Core::Configs::ConfigHolder::Instance->LevelTowerUpgradeConfig().GetUpgradeInfoByLevelIndex(
            tier, TowerType::ARCHER);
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

    // The old preferences file is removed while this member is being built, before the game can
    // read it. The fixture is made anew for each test, so progress from one cannot unlock towers
    // in another.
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
    // 70 coins pay for the archer exactly and leave 0, while 69 are refused and kept. Magic gives
    // the lock as its reason with 10 coins as well as with 1000, so the purse plays no part there.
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
    // The cases share one controller, so its count covers all four attempts, of which one
    // succeeded.
    EXPECT_EQ(controller->TowerCount(), 1u);
}

TEST_F(TowerControllerTest, KillsEarnLevelsThatPayForTiersAndTheSaleRefundsHalfOfEverything) {
    TD::Game::Tower* tower = Buy(70);
    auto& settings = tower->UpgradeSettings();
    EXPECT_FALSE(settings.UpgradeIsReady());
    // With a threshold of 1 the next line would add no kills, and the check that the level is
    // still 0 would prove nothing.
    ASSERT_GT(Row(0).EnemysForLevelUp(), 1);
    Kill(*tower, Row(0).EnemysForLevelUp() - 1);
    EXPECT_EQ(settings.CurLevel(), 0);
    Kill(*tower, 1);
    EXPECT_EQ(settings.CurLevel(), 1);
    // The kill count starts again at 0 with every level, so the next threshold is counted from
    // here.
    EXPECT_EQ(settings.KilledEnemys(), 0);
    EXPECT_TRUE(settings.UpgradeIsReady());

    const int32_t price = Row(0).Price();
    LevelBalanceController::Instance->SetCoins(price - 1);
    EXPECT_FALSE(controller->TryUpgradeTier(*tower));
    EXPECT_EQ(settings.CurUpgradeTier(), 0);
    LevelBalanceController::Instance->SetCoins(price);
    ASSERT_TRUE(controller->TryUpgradeTier(*tower));
    // The amount that a sale gives back for the upgrade is added in a separate call. Integer
    // division rounds down: a price of 101 would add 50.
    tower->AddUpgradePrice(price / 2);
    EXPECT_EQ(settings.CurUpgradeTier(), 1);
    EXPECT_EQ(settings.UpgradePrice(), Row(1).Price());
    EXPECT_EQ(LevelBalanceController::Instance->Coins(), 0);

    // The second row's kill count holds from now on.
    Kill(*tower, Row(1).EnemysForLevelUp() - 1);
    EXPECT_EQ(settings.CurLevel(), 1);
    Kill(*tower, 1);
    EXPECT_EQ(settings.CurLevel(), 2);

    controller->SellTower(*tower);
    // Half of the archer's 70 is 35, and the upgrade adds its own half, so an upgrade price of 100
    // would bring 85 in all. The purse was at 0 before, so nothing else is in the sum.
    EXPECT_EQ(LevelBalanceController::Instance->Coins(), 70 / 2 + price / 2);
    EXPECT_EQ(controller->TowerCount(), 0u);
}

TEST_F(TowerControllerTest, TheLastTierRefusesAnUpgradeBeforeSpending) {
    TD::Game::Tower* tower = Buy(70);
    const int tiers =
        Core::Configs::ConfigHolder::Instance->LevelTowerUpgradeConfig().TierCount(TowerType::ARCHER);
    LevelBalanceController::Instance->SetCoins(10000);
    // One upgrade fewer than there are tiers: with 3 tiers the loop runs for 0 and 1 and leaves
    // the tower at tier 2, the last.
    for (int tier = 0; tier + 1 < tiers; ++tier) {
        Kill(*tower, Row(tier).EnemysForLevelUp());
        ASSERT_TRUE(controller->TryUpgradeTier(*tower)) << "tier " << tier;
    }
    ASSERT_TRUE(tower->UpgradeSettings().IsLastTier());
    // Kills and coins are both plentiful now, so being on the last tier is the only thing left to
    // refuse the upgrade.
    Kill(*tower, 10000);
    const int32_t coins = LevelBalanceController::Instance->Coins();
    EXPECT_FALSE(controller->TryUpgradeTier(*tower));
    EXPECT_EQ(LevelBalanceController::Instance->Coins(), coins);
    EXPECT_EQ(tower->UpgradeSettings().CurUpgradeTier(), tiers - 1);
}

// The badge over a tower counts the tiers it has earned and not bought, never more than are left to buy;
// once the last is bought, kills show none.
TEST_F(TowerControllerTest, TheLevelUpBadgeCountsOnlyTiersThatCanStillBeBought) {
    TD::Game::Tower* tower = Buy(70);
    const auto effects = tower->GetGameObject().GetComponentsInChildren<TD::Game::LevelUpEffect>(true);
    ASSERT_EQ(effects.size(), 1u);
    TD::Game::LevelUpEffect& badge = *effects.front();
    ASSERT_TRUE(badge.levelText && badge.levelUpIndicator);
    const int tiers =
        Core::Configs::ConfigHolder::Instance->LevelTowerUpgradeConfig().TierCount(TowerType::ARCHER);
    // With only 2 tiers the cap would be "+1", the same text as after the first level, and the two
    // checks could not be told apart.
    ASSERT_GE(tiers, 3);
    Kill(*tower, Row(0).EnemysForLevelUp());
    EXPECT_EQ(badge.levelText->GetText(), "+1");
    Kill(*tower, Row(0).EnemysForLevelUp() * 2 * tiers); // many more levels than tiers
    EXPECT_EQ(badge.levelText->GetText(), "+" + std::to_string(tiers - 1));

    LevelBalanceController::Instance->SetCoins(10000);
    // No kills are added between the purchases: the levels earned above have to pay for every tier
    // in turn.
    for (int tier = 0; tier + 1 < tiers; ++tier)
        ASSERT_TRUE(controller->TryUpgradeTier(*tower)) << "tier " << tier;
    badge.Stop(); // as the menu does after a paid upgrade
    Kill(*tower, Row(tiers - 1).EnemysForLevelUp() * 2);
    EXPECT_FALSE(badge.levelUpIndicator->ActiveSelf()) << "nothing is left to buy";
}

TEST_F(TowerControllerTest, AnUnknownTowerNamesItself) {
    TD::Game::Tower* tower = Buy(70);
    // The controller forgets its towers here, but the object must still exist, since its name is
    // read for the expected message.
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
