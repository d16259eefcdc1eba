/*
 * Checks how tower buttons tell the player that something cannot be bought: the price colour, the
 * lock with its level, and the warning with its sound. SetUp loads the level and opens the first
 * place's menu, so the buy buttons are ready in each test. Coins are set directly and the buttons
 * are clicked without pointer input. A refused click must leave the coins, the place and the
 * tower's tier as they were.
 */
#include "game/audio/SoundPoolProbe.h"
#include "game/level/LevelFixture.h"

#include "economy/LevelBalanceController.h"
#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"
#include "towers/TowerUpgradeButton.h"
#include "ui/TextAnimation.h"

#include <string>

namespace {

using Core::Configs::TowerType;

// Level 000, where archers and knights are open and magic and bombs open on level 2.
class TowerButtonsTest : public LevelFixture {
protected:
    void SetUp() override {
        Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        place = Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>().front();
        place->Click();
    }
    TD::Game::BuyTowerButton& Buy(TowerType type) const {
        for (auto& [kind, button] : place->buyButtonsDict)
            if (kind == type) return *button;
        throw std::runtime_error("no buy button");
    }
    // Gives an empty string while no warning is running, so text left over from an earlier one is
    // not mistaken for a new one.
    static std::string Warning(const TD::Game::TowerButton& button) {
        return button._textAnimation->IsShowing() ? button._textAnimation->text->GetText() : "";
    }
    static void SetCoins(int coins) { Core::Game::LevelBalanceController::Instance->SetCoins(coins); }

    TD::Game::TowerPivot* place = nullptr;
};

TEST_F(TowerButtonsTest, APriceTheCoinsCannotPayShowsRedUntilTheyCan) {
    struct Case {
        int coins;
        bool archerRed, knightsRed; // priced 70 and 80
    };
    // With 75 coins the archer's 70 is covered and the knights' 80 is not. With exactly 80 both
    // are, since a price equal to the purse can be paid. The order goes down and up again, so the
    // red also has to go away.
    for (const Case& c :
         {Case{100, false, false}, Case{75, false, true}, Case{10, true, true}, Case{80, false, false}}) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        for (auto [type, red] :
             {std::pair{TowerType::ARCHER, c.archerRed}, {TowerType::KNIGHTS, c.knightsRed}}) {
            EXPECT_EQ(Buy(type).ShowsUnaffordable(), red);
            EXPECT_EQ(Buy(type)._price->GetColor(),
                      red ? TD::Game::TowerButton::UnaffordableColor : TD::Game::TowerButton::PriceColor);
        }
        EXPECT_FALSE(Buy(TowerType::MAGIC).ShowsUnaffordable()) << "a locked kind shows its lock instead";
    }
    EXPECT_TRUE(Buy(TowerType::MAGIC)._lockGo->ActiveSelf());
    EXPECT_EQ(Buy(TowerType::MAGIC).opensText->GetText(), "level 2");
    EXPECT_FALSE(Buy(TowerType::ARCHER).opensText->GetGameObject().ActiveSelf());
}

TEST_F(TowerButtonsTest, EveryRefusedTapSaysWhyWithTheRefusalSoundAndSpendsNothing) {
    // 75 coins serve the whole test: too few for knights at 80, enough for archers at 70, and 5
    // remain after that purchase.
    SetCoins(75);
    Buy(TowerType::MAGIC).Click();
    EXPECT_EQ(Warning(Buy(TowerType::MAGIC)), "opens on level 2");
    EXPECT_TRUE(SoundPoolProbe::IsPlaying("Sounds/refused"));
    Buy(TowerType::KNIGHTS).Click();
    EXPECT_EQ(Warning(Buy(TowerType::KNIGHTS)), "not enough coins");
    EXPECT_EQ(place->TowerGo(), nullptr);
    EXPECT_EQ(Core::Game::LevelBalanceController::Instance->Coins(), 75);

    Buy(TowerType::ARCHER).Click();
    TD::Game::Tower& tower = *place->TowerGo();
    auto& menu = *tower.GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
    menu.Click();
    // The new tower has no kills yet, so the refusal must name the kills, and the 5 coins left
    // must stay.
    menu.upgradeButton->Click();
    EXPECT_EQ(Warning(*menu.upgradeButton), "needs more kills");
    EXPECT_EQ(tower.UpgradeSettings().CurUpgradeTier(), 0);
    EXPECT_EQ(Core::Game::LevelBalanceController::Instance->Coins(), 5);
}

} // namespace
