/*
 * Checks that pointing at a buy or upgrade button, or opening a built tower's menu, puts up a
 * preview whose radius, damage, rate and price agree with the configs. SetUp loads the level,
 * fills the purse and keeps the first tower place, from which the tests open menus and reach
 * buttons. A test then sets a button's pointed state directly, or feeds pointer input and steps a
 * frame, and reads the one RangePreview instance. The expected captions are computed from the
 * config rows, so they follow a change of balance.
 */
#include "game/level/LevelFixture.h"

#include "economy/LevelBalanceController.h"
#include "towers/AttackTower.h"
#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/RangePreview.h"
#include "towers/SellTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"
#include "towers/TowerUpgradeButton.h"

#include "engine/Camera.h"
#include "engine/Input.h"

#include <cstdio>
#include <string>

namespace {

using Core::Configs::TowerType;
using Engine::Vector3;
using TD::Game::RangePreview;

// Level 000 with coins to spare: what a tower would reach and do, shown from the configs.
class RangePreviewTest : public LevelFixture {
protected:
    void SetUp() override {
        Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        Core::Game::LevelBalanceController::Instance->SetCoins(1000);
        place = Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>().front();
    }
    static RangePreview& Preview() { return *RangePreview::Instance; }
    static const Core::Configs::TowersConfig::TowerInfo& Info(TowerType type) {
        return Core::Configs::ConfigHolder::Instance->TowersConfig().GetTowerInfoByType(type);
    }
    // Tiers count from 0. The arguments are swapped on the way to the config, which takes the tier
    // first.
    static const Core::Configs::LevelTowerUpgradeConfig::LevelTowerUpgradeInfo& Row(TowerType type,
                                                                                    int tier) {
        return Core::Configs::ConfigHolder::Instance->LevelTowerUpgradeConfig().GetUpgradeInfoByLevelIndex(
            tier, type);
    }
    // A missing text becomes a readable word, so the comparison fails with a message instead of
    // dereferencing null.
    static std::string Shown(const Engine::Ref<Engine::Text>& text) {
        if (!text) return "(no text)";
        return text->GetText();
    }
    // What the caption says of `type` at `tier`.
    static void ExpectFigures(TowerType type, int tier) {
        SCOPED_TRACE(std::string(Core::Configs::EnumName(type)) + " tier " + std::to_string(tier));
        EXPECT_FLOAT_EQ(Preview().Radius(), Info(type).BaseRadius());
        EXPECT_EQ(Shown(Preview().damageText),
                  "damage " + std::to_string(TD::Game::AttackTower::Damage(Info(type), Row(type, tier))));
        // One decimal is shown, so a pause of 0.8 must read "every 0.8 s".
        char rate[32];
        std::snprintf(rate, sizeof rate, "every %.1f s",
                      static_cast<double>(TD::Game::AttackTower::Pause(Info(type), Row(type, tier))));
        EXPECT_EQ(Shown(Preview().rateText), rate);
    }
    // Searches the place's list of pairs and throws when the kind has no button, which ends the
    // test with a reason.
    TD::Game::BuyTowerButton& Buy(TowerType type) const {
        for (auto& [kind, button] : place->buyButtonsDict)
            if (kind == type) return *button;
        throw std::runtime_error("no buy button");
    }

    TD::Game::TowerPivot* place = nullptr;
};

TEST_F(RangePreviewTest, APointedBuyButtonShowsItsKindsReachAroundThePlaceWithItsPriceAndFigures) {
    place->Click();
    EXPECT_FALSE(Preview().IsShown()) << "an open menu alone shows nothing";
    for (TowerType type : {TowerType::ARCHER, TowerType::MAGIC, TowerType::BOMBS, TowerType::KNIGHTS}) {
        Buy(type).SetPointed(true);
        ASSERT_TRUE(Preview().IsShown());
        // The distance must be exactly 0: the preview is centred on the place, not on the button
        // that is pointed at.
        EXPECT_EQ(Vector3::Distance(Preview().Centre(), place->GetTransform().GetPosition()), 0);
        ExpectFigures(type, 0);
        EXPECT_EQ(Shown(Preview().priceText), std::to_string(Info(type).Price()));
        Buy(type).SetPointed(false);
        EXPECT_FALSE(Preview().IsShown());
    }
}

TEST_F(RangePreviewTest, AnOpenTowerShowsItsReachAndItsUpgradeButtonTheNextTier) {
    place->Click();
    Buy(TowerType::ARCHER).Click();
    TD::Game::Tower& tower = *place->TowerGo();
    auto& menu = *tower.GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
    menu.Click();
    ASSERT_TRUE(Preview().IsShown());
    ExpectFigures(TowerType::ARCHER, 0);
    EXPECT_FALSE(Preview().priceLine->ActiveSelf()) << "a built tower has no price to show";

    menu.upgradeButton->SetPointed(true);
    ExpectFigures(TowerType::ARCHER, 1);
    // The price of going from tier 0 to tier 1 stands in row 0, while the figures beside it are
    // those of row 1.
    EXPECT_EQ(Shown(Preview().priceText), std::to_string(Row(TowerType::ARCHER, 0).Price()));
    menu.upgradeButton->SetPointed(false);
    ExpectFigures(TowerType::ARCHER, 0);

    // The event is fired by hand, so closing the menu is checked without any pointer input.
    Core::Events::EventManager::Fire(Core::Events::EmptyClick());
    EXPECT_FALSE(Preview().IsShown()) << "the menu closed";
    // The menu is opened again because the sale has to hide a preview that is up at that moment.
    menu.Click();
    menu.sellButton->Click();
    EXPECT_FALSE(Preview().IsShown()) << "the tower was sold";
}

// The mouse points without pressing; a finger points while it holds a press on the button.
TEST_F(RangePreviewTest, TheMousePointsByHoveringAndAPressPointsWhileItStaysOnTheButton) {
    place->Click();
    const Engine::Camera& camera = *Engine::Camera::Main();
    const Vector3 archer = Buy(TowerType::ARCHER).GetTransform().GetPosition();
    // Input is only fed here; the pointed state is read after the Step that lets a frame handle
    // it.
    Engine::Input::FeedPointerMove(camera.WorldToScreenPoint(archer));
    Step();
    EXPECT_TRUE(Buy(TowerType::ARCHER).IsPointed());
    EXPECT_TRUE(Preview().IsShown());

    // Touch support is a static setting that outlives this test, so the last line turns it off
    // again. The checks in between are EXPECTs, which let the test run on to that line after a
    // failure.
    Engine::Input::SetTouchSupported(true);
    Engine::Input::FeedPointerMove(camera.WorldToScreenPoint(archer + Vector3(0, -6, 0)));
    Step();
    EXPECT_FALSE(Preview().IsShown()) << "a finger that is not down points at nothing";
    Engine::Input::FeedPointerDown(camera.WorldToScreenPoint(archer));
    Step();
    EXPECT_TRUE(Buy(TowerType::ARCHER).IsPointed()) << "held on the button";
    // The finger is still down here: the move alone has to end the pointing, with no release.
    Engine::Input::FeedPointerMove(camera.WorldToScreenPoint(archer + Vector3(0, -6, 0)));
    Step();
    EXPECT_FALSE(Buy(TowerType::ARCHER).IsPointed()) << "dragged off it";
    Engine::Input::SetTouchSupported(false);
}

} // namespace
