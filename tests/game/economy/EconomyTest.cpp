/*
 * Tests the game's money, level progress, content locks and lives, first the price type alone and
 * then the controllers of a started game. The fixture subscribes to the balance, lives and coin
 * events and keeps each announcement in order, so the tests check what was announced as well as
 * the resulting state. Some tests also compare the text saved in the preferences. The controllers
 * are reached through global instances, which the game held by the fixture sets up.
 */
#include "core/GameEvents.h"
#include "economy/BalanceController.h"
#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "economy/LevelsProgressController.h"
#include "economy/LocksController.h"
#include "economy/PlayerProgressController.h"
#include "ui/ScenesController.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using Core::Configs::PriceInfo;
using Core::Game::BalanceController;
using Core::Game::LevelBalanceController;
using Core::Game::LevelLivesController;
using Core::Game::LevelsProgressController;
using Core::Game::PlayerProgressController;
using LevelState = LevelsProgressController::LevelState;

namespace {

// The order is partial: when one amount is higher and the other lower, none of the comparisons
// holds. Even "not greater" does not imply "less or equal".
TEST(PriceInfoTest, ComparisonsHoldOnlyWhenBothComponentsDo) {
    struct Case {
        PriceInfo a, b;
        bool eq, gt, lt, ge, le;
    };
    // PriceInfo(soft, hard)
    const Case cases[] = {
        {PriceInfo(0, 50), PriceInfo(0, 50), true, false, false, true, true},
        {PriceInfo(0, 49), PriceInfo(0, 50), false, false, false, false, true},
        {PriceInfo(0, 10), PriceInfo(1, 5), false, false, false, false, false},
        {PriceInfo(2, 10), PriceInfo(1, 5), false, true, false, true, false},
        {PriceInfo(1, 5), PriceInfo(2, 10), false, false, true, false, true},
    };
    for (const Case& c : cases) {
        // The label gives the hard amount before the soft one, the reverse of the constructor's
        // order.
        SCOPED_TRACE(std::to_string(c.a.HardCurrency) + "/" + std::to_string(c.a.SoftCurrency) + " vs " +
                     std::to_string(c.b.HardCurrency) + "/" + std::to_string(c.b.SoftCurrency));
        EXPECT_EQ(c.a == c.b, c.eq);
        EXPECT_EQ(c.a > c.b, c.gt);
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a >= c.b, c.ge);
        EXPECT_EQ(c.a <= c.b, c.le);
    }
    EXPECT_EQ(PriceInfo(0, 50).HardCurrency, 50) << "the soft amount comes first";
    // A difference may go below zero; only the limits of the integer range stop it.
    EXPECT_EQ(PriceInfo(1, 5) - PriceInfo(3, 10), PriceInfo(-2, -5));
    // A reward on a full wallet stays full rather than wrapping into a debt; the same at the bottom.
    constexpr int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(PriceInfo(most, most) + PriceInfo(1, 250), PriceInfo(most, most));
    EXPECT_EQ(PriceInfo(least, 0) - PriceInfo(1, 0), PriceInfo(least, 0));
}

class EconomyTest : public testing::Test {
protected:
    EconomyTest() {
        // The controllers must exist before the tests use them, and subscribing after the start
        // keeps announcements made during it out of the lists.
        game.Start();
        auto* events = this;
        Core::Events::EventManager::Subscribe(
            events, Core::Events::Action<Core::Events::BalanceChange>(&EconomyTest::OnBalance, events));
        Core::Events::EventManager::Subscribe(
            events, Core::Events::Action<Core::Events::LevelLivesChange>(&EconomyTest::OnLives, events));
        Core::Events::EventManager::Subscribe(
            events, Core::Events::Action<Core::Events::LevelBalanceChange>(&EconomyTest::OnCoins, events));
    }
    void OnBalance(const Core::Events::BalanceChange& e) { balances.push_back(e.PriceInfo); }
    void OnLives(const Core::Events::LevelLivesChange& e) { lives.emplace_back(e.Lives, e.Stars); }
    void OnCoins(const Core::Events::LevelBalanceChange& e) { coins.push_back(e.Coins); }

    LevelsProgressController::LevelStateData Entry(const std::string& id) {
        return LevelsProgressController::Instance->GetLevelStateDataById(id);
    }
    const std::string& Active() { return PlayerProgressController::Instance->ActiveLevelId(); }

    // Declared before the game, so the folder with the preferences file is still there while the
    // game is destroyed.
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    std::vector<PriceInfo> balances;
    std::vector<std::pair<int, int>> lives;
    std::vector<int> coins;
};

TEST_F(EconomyTest, WalletSpendsOnlyWhatItHoldsAndSavesEveryChange) {
    auto& wallet = *BalanceController::Instance;
    // Empties the wallet of whatever the game starts with, so the amounts below are exact. It
    // counts as the first of the four changes.
    wallet.SubBalance(wallet.Balance());
    wallet.AddBalance(PriceInfo(0, 50));
    EXPECT_FALSE(wallet.TrySpend(PriceInfo(0, 51)));
    EXPECT_TRUE(wallet.TrySpend(PriceInfo(0, 50)));
    wallet.AddBalance(PriceInfo(0, 10));
    // The 10 hard would cover the 5, but there is no soft currency for the 1, so nothing at all is
    // taken.
    EXPECT_FALSE(wallet.TrySpend(PriceInfo(1, 5))) << "the second currency fails the test";
    EXPECT_EQ(balances.back(), PriceInfo(0, 10));
    // The four are the emptying, the 50 added, the 50 spent and the 10 added.
    EXPECT_EQ(balances.size(), 4u) << "one announcement per change, none for a refused spend";
    EXPECT_EQ(Engine::Prefs::GetString("BALANCE_STATE"),
              R"({"Balance":{"HardCurrency":10,"SoftCurrency":0},"StartBalanceApplyed":true})");
}

TEST_F(EconomyTest, LevelCoinsCanBeSpentDownToZero) {
    auto& purse = *LevelBalanceController::Instance;
    purse.SetCoins(90);
    EXPECT_FALSE(purse.TrySpend(91));
    EXPECT_TRUE(purse.TrySpend(90));
    purse.AddBalance(5);
    // 5 plus the largest integer would overflow, so the purse stops at the largest integer.
    purse.AddBalance(std::numeric_limits<int32_t>::max());
    // The refused spend of 91 leaves no entry; 90 is followed directly by 0.
    EXPECT_EQ(coins, (std::vector<int>{90, 0, 5, std::numeric_limits<int32_t>::max()}));
}

TEST_F(EconomyTest, WinningUnlocksTheNextLevelAndAReplayOverwritesTheStars) {
    auto& levels = *LevelsProgressController::Instance;
    EXPECT_EQ(Active(), "000");
    // A win does two things beyond storing the stars: it opens the following level and makes that
    // one active.
    levels.CompleteLevel("000", 2);
    EXPECT_EQ(Entry("000").State, LevelState::COMPLETED);
    EXPECT_EQ(Entry("001").State, LevelState::READY);
    EXPECT_EQ(Active(), "001");

    // The replay replaces two stars with none, without keeping the better result. The next level
    // stays open, but the active level goes back to the one just played.
    levels.CompleteLevel("000", 0);
    EXPECT_EQ(Entry("000").CollectedStarsCount, 0);
    EXPECT_EQ(Entry("001").State, LevelState::READY);
    EXPECT_EQ(Active(), "000");
    // Only the won level and the one it opened are stored; the levels still locked have no entry.
    EXPECT_EQ(Engine::Prefs::GetString("LEVELS_STATE"), StoredLevels({{"000", 2, 0}, {"001", 1, -1}}));
}

TEST_F(EconomyTest, TheLastLevelIsItsOwnSuccessor) {
    auto& levels = *LevelsProgressController::Instance;
    const auto& ids = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds();
    // Played in configured order, so each win opens the level completed next.
    for (const std::string& id : ids)
        levels.CompleteLevel(id, 1);
    EXPECT_EQ(levels.GetNextLevelId(ids.back()), ids.back());
    EXPECT_EQ(Active(), ids.back());
    EXPECT_TRUE(levels.AllLevelsCompleted());
    // Finishing the last level opens nothing further, so there is one entry for each configured
    // level and no extra one.
    EXPECT_EQ(levels.GetState().levelStatesList.size(), ids.size());
}

TEST_F(EconomyTest, OpenAllLevelsOpensTheLockedOnesAndShowsTheMap) {
    auto& levels = *LevelsProgressController::Instance;
    levels.CompleteLevel("000", 1); // 001 ready, 002 locked
    EXPECT_TRUE(levels.IsOpenedLevel("000"));
    EXPECT_TRUE(levels.IsOpenedLevel("001"));
    EXPECT_FALSE(levels.IsOpenedLevel("002"));
    // Moves the active level away from the end, so the check below shows that opening all levels
    // changed it.
    PlayerProgressController::Instance->SetActiveLevelId("000");

    PlayerProgressController::Instance->OpenAllLevels();
    EXPECT_EQ(Entry("000").State, LevelState::COMPLETED) << "a won level stays won";
    EXPECT_EQ(Entry("001").State, LevelState::READY);
    EXPECT_EQ(Entry("002").State, LevelState::READY);
    EXPECT_TRUE(levels.IsOpenedLevel("002"));
    EXPECT_EQ(Active(), Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds().back())
        << "the last level that was locked";
    EXPECT_EQ(Core::Game::ScenesController::Instance->CurrentSceneType(), Core::Configs::SceneType::MAP);
}

TEST_F(EconomyTest, ContentIsLockedAboveTheActiveLevel) {
    auto& locks = *Core::Game::LocksController::Instance;
    // The active level itself is open; only ids above it are locked, so 003 opens once it becomes
    // active.
    PlayerProgressController::Instance->SetActiveLevelId("002");
    EXPECT_TRUE(locks.IsLocked("003"));
    EXPECT_FALSE(locks.IsLocked("002"));
    PlayerProgressController::Instance->SetActiveLevelId("003");
    EXPECT_FALSE(locks.IsLocked("003"));
    // An id that is not a number cannot be ranked against the active level, so it throws instead
    // of counting as locked or open.
    EXPECT_THROW(locks.IsLocked("abc"), std::runtime_error);
}

TEST_F(EconomyTest, LivesGiveStarsByFixedThresholds) {
    auto& counter = *LevelLivesController::Instance;
    // Fills the lives and announces them, which accounts for the first expected entry, the full
    // total with star index 2.
    counter.SetHealth();
    const int total = Core::Configs::ConfigHolder::Instance->LevelLivesConfig().TotalLives();
    // The first step takes total - 100 lives, which would be negative damage with a smaller total.
    ASSERT_GE(total, 100) << "a level starts with three stars";
    // Damage taken from the full total down past both thresholds, then the lives and star index announced.
    const std::pair<int, std::pair<int, int>> steps[] = {
        {total - 100, {100, 2}}, {1, {99, 1}}, {49, {50, 1}}, {1, {49, 0}}, {9, {40, 0}}, {1, {39, 0}},
        {-500, {total, 2}},
    };
    std::vector<std::pair<int, int>> expected{{total, 2}};
    for (const auto& [damage, result] : steps) {
        // The last step turns 39 lives into 39 + 500 = 539, which is cut back to the total and
        // brings index 2 again.
        counter.DecLives(damage);
        expected.push_back(result);
    }
    EXPECT_EQ(lives, expected) << "negative damage is clamped to the level's total";
    EXPECT_TRUE(counter.HasLives());
}

} // namespace
