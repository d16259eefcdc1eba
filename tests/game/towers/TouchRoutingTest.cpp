/*
 * Checks which object gets a tap when field buttons, bare colliders, enemies, the HUD and windows
 * lie over one another, and that tower menus open, close and stay within reach. Press and Release
 * turn world points into screen input and step a frame each, so taps take the same path as a
 * player's. What comes out is recorded in two places: RecordingButton appends its object's name to
 * the fixture's list, and the EmptyClick subscription raises a counter. The tower menu tests build
 * on the same fixture and mix such taps with direct Click calls where routing is not the point.
 */
#include "game/level/LevelFixture.h"

#include "economy/LevelBalanceController.h"
#include "touch/SpriteRendererButton.h"
#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/LevelUpEffect.h"
#include "towers/RangePreview.h"
#include "towers/SellTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"
#include "towers/TowerUpgradeButton.h"
#include "ui/WindowsController.h"
#include "windows/GamePauseWindow.h"

#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/ParticleBurst.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using nlohmann::json;

// Every tap on a test button is written down by name.
class RecordingButton final : public TD::Game::SpriteRendererButton {
public:
    // The list belongs to the fixture and is only borrowed, so it has to outlive the button.
    explicit RecordingButton(std::vector<std::string>* taps) : taps_(taps) {}

protected:
    void OnClick() override { taps_->push_back(GetGameObject().GetName()); }

private:
    std::vector<std::string>* taps_;
};

// The level scene of level 000, its camera routing the taps. The test buttons stand at the bottom edge of
// the field, where no tower place is.
class TouchRoutingTest : public LevelFixture {
protected:
    static constexpr Vector3 Spot{0, -4.8f, 0};
    // Three units from Spot, while the test colliders are one unit wide and reach only half a unit
    // to each side. A release here is therefore clearly off a button at Spot.
    static constexpr Vector3 Beside{3, -4.8f, 0};

    void SetUp() override {
        Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        Core::Events::EventManager::Subscribe(
            this, Core::Events::Action<Core::Events::EmptyClick>(&TouchRoutingTest::OnEmptyClick, this));
    }

    // A button (or, for layer -1, a bare collider) over `at`; later ones come later in the query.
    void Add(const char* name, int layer, Vector3 at = Spot) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        // Layer 0 is a real button; only a negative layer leaves the object without one.
        if (layer >= 0) object->AddComponent<RecordingButton>(&taps)->layer = layer;
    }

    // The Step makes the press a frame of its own, so a press and its release never fall into the
    // same frame.
    void Press(Vector3 at) {
        Engine::Input::FeedPointerDown(Engine::Camera::Main()->WorldToScreenPoint(at));
        Step();
    }
    void Release(Vector3 at) {
        Engine::Input::FeedPointerUp(Engine::Camera::Main()->WorldToScreenPoint(at));
        Step();
    }
    void Tap(Vector3 at) {
        Press(at);
        Release(at);
    }
    void OnEmptyClick(const Core::Events::EmptyClick&) { ++emptyClicks; }
    // The world point under the middle of a UI object.
    static Vector3 Under(const Engine::GameObject& ui) {
        // Takes a UI object's screen position back into the world, so that test buttons can be
        // placed, and taps aimed, exactly beneath it.
        return Engine::Camera::Main()->ScreenToWorldPoint(
            ui.GetComponent<Engine::RectTransform>()->GetScreenRect().Center());
    }

    std::vector<std::string> taps;
    int emptyClicks = 0;
};

TEST_F(TouchRoutingTest, LayerOneWinsOtherwiseTheLastColliderListedDecides) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> buttons; // in query order; layer -1: a collider alone
        std::vector<std::string> taps;
        int emptyClicks;
    };
    // The last case shows that a collider without a button still decides: it comes last, so the
    // button below gets nothing and the tap counts as an empty click.
    const Case cases[] = {
        {"layer 1 listed first", {{"one", 1}, {"zero", 0}}, {"one"}, 0},
        {"layer 1 listed last", {{"zero", 0}, {"one", 1}}, {"one"}, 0},
        {"two of layer 0", {{"first", 0}, {"last", 0}}, {"last"}, 0},
        {"a bare collider last", {{"first", 0}, {"bare", -1}}, {}, 1},
    };
    for (const Case& c : cases) {
        std::vector<Engine::GameObject*> made;
        for (const auto& [name, layer] : c.buttons) {
            Add(name, layer);
            // Looked up by name right after it is added, so no older object of that name may still
            // be around.
            made.push_back(Engine::Find(name));
        }
        // Both records are reset for each case, since the expected values describe one tap and not
        // a running total.
        taps.clear();
        emptyClicks = 0;
        Tap(Spot);
        EXPECT_EQ(taps, c.taps) << c.what;
        EXPECT_EQ(emptyClicks, c.emptyClicks) << c.what;
        // Names such as "first" come back in later cases and all objects share one spot. Leftovers
        // would take part in the next case's query, or be found in place of the new object.
        for (Engine::GameObject* object : made)
            Engine::Destroy(object);
        Step();
    }
}

TEST_F(TouchRoutingTest, AReleaseBesideThePressedButtonIsAnEmptyClick) {
    Add("button", 0);
    Press(Spot);
    Release(Beside);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(emptyClicks, 1);
}

// A tap on a covered button is swallowed whole: it neither clicks the button nor counts as empty.
// A tap where no button stands still counts.
TEST_F(TouchRoutingTest, AnOpenWindowBlocksEveryButtonButNotTheEmptyClick) {
    Add("button", 1);
    Core::Game::UI::WindowsController::Instance->ShowWindow(Core::Configs::WindowType::PAUSE_WINDOW);
    Step();
    Tap(Spot);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(emptyClicks, 0);
    Tap(Beside);
    EXPECT_EQ(emptyClicks, 1);
}

// The interface's click runs in the frame's per-frame calls, before the field routes the same release.
TEST_F(TouchRoutingTest, APressTheInterfaceTakesNeverTapsTheFieldBeneath) {
    Engine::GameObject& startWave = *Engine::Find("PlayPauseButton");
    // Layer 1 is the one that wins on the field, so if the tap is lost here it is the HUD that
    // took it and not a weak layer.
    Add("underTheHud", 1, Under(startWave));
    Tap(Under(startWave));
    EXPECT_TRUE(Level().IsWaveStarted()) << "the HUD button did its work";
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(emptyClicks, 0);

    Core::Game::UI::WindowsController::Instance->ShowWindow(Core::Configs::WindowType::PAUSE_WINDOW);
    Step();
    // The point is worked out while the window is open and kept, because the first tap closes the
    // window and the second has to land on the same spot.
    const Vector3 resume = Under(Engine::FindWithTag("UI")
                                     ->GetComponentInChildren<TD::Game::UI::GamePauseWindow>()
                                     ->exitButton->GetGameObject());
    Add("underTheWindow", 0, resume);
    Tap(resume);
    EXPECT_FALSE(Core::Game::UI::WindowsController::Instance->HasAnyOpenedWindow());
    EXPECT_TRUE(taps.empty()) << "the window closed before the release was routed";
    // The list was still empty after the first tap, so exactly one name shows that only this
    // second tap reached the field.
    Tap(resume);
    EXPECT_EQ(taps, std::vector<std::string>{"underTheWindow"}) << "with the window gone it is the field's";
}

// Enemy colliders are there for the towers' range, not for taps.
TEST_F(TouchRoutingTest, AWalkingEnemyNeverTakesATapMeantForATowerPlace) {
    TD::Game::TowerPivot* place = nullptr;
    // Picks the leftmost place; the null test lets the first candidate in, and on a tie the
    // earlier one stays.
    for (auto* candidate : Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>())
        if (!place || candidate->GetTransform().GetPosition().x < place->GetTransform().GetPosition().x)
            place = candidate;
    ASSERT_NE(place, nullptr);
    const Vector3 at = place->GetTransform().GetPosition();
    // The enemy is put exactly on the tapped point, so its collider and the place compete for the
    // same tap.
    Enemies().GetEnemyCloneObject(Core::Configs::EnemyType::VAR1)->GetTransform().SetPosition(at);
    ASSERT_FALSE(Engine::Physics2D::OverlapCircleAll({at.x, at.y}, 0.1f).empty());
    Tap(at);
    EXPECT_TRUE(place->IsOpen());
    EXPECT_EQ(emptyClicks, 0);
}

// The tower places and towers of the level: at most one menu is open, and a buy button pressed and then
// left buys nothing and closes its menu.
class TowerMenusTest : public TouchRoutingTest {
protected:
    std::vector<TD::Game::TowerPivot*> Places() {
        return Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>();
    }
    // Takes the first entry of the place's list without looking at its kind, so these tests rely
    // on archers being listed first.
    static TD::Game::BuyTowerButton& BuyArcher(TD::Game::TowerPivot& place) {
        return *place.buyButtonsDict.front().second;
    }
};

TEST_F(TowerMenusTest, OnlyOneMenuIsOpenAtATime) {
    auto places = Places();
    ASSERT_GE(places.size(), 3u);
    Core::Game::LevelBalanceController::Instance->SetCoins(1000);
    // Menus are driven by Click calls here, so a failure points at the rules between menus and not
    // at tap routing.
    places[0]->Click();
    BuyArcher(*places[0]).Click();
    TD::Game::Tower* tower = places[0]->TowerGo();
    ASSERT_NE(tower, nullptr);
    auto* towerMenu = tower->GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();

    places[1]->Click();
    EXPECT_TRUE(places[1]->IsOpen());
    places[2]->Click();
    EXPECT_FALSE(places[1]->IsOpen()) << "a second place closes the first";
    EXPECT_TRUE(places[2]->IsOpen());

    towerMenu->Click();
    EXPECT_TRUE(towerMenu->IsOpen());
    EXPECT_FALSE(places[2]->IsOpen()) << "a tower closes every place";

    places[1]->Click();
    EXPECT_FALSE(towerMenu->IsOpen()) << "a place closes every tower";
    EXPECT_TRUE(places[1]->IsOpen());

    // This place holds the archer tower bought above. Its click must leave it closed, although a
    // click opens an empty place.
    places[0]->Click();
    EXPECT_FALSE(places[0]->IsOpen()) << "a place with a tower never opens";
}

TEST_F(TowerMenusTest, PressingABuyButtonAndReleasingBesideBuysNothingAndCloses) {
    auto places = Places();
    Core::Game::LevelBalanceController::Instance->SetCoins(1000);
    Tap(places[0]->GetTransform().GetPosition());
    ASSERT_TRUE(places[0]->IsOpen());
    // The press lands on the buy button but the release at the bottom edge of the field. A
    // purchase made on the press would show up in the tower count and in the coins below.
    Press(BuyArcher(*places[0]).GetTransform().GetPosition());
    Release(Spot);
    EXPECT_FALSE(places[0]->IsOpen());
    EXPECT_EQ(places[0]->TowerGo(), nullptr);
    EXPECT_EQ(Core::Game::TowerController::Instance->TowerCount(), 0u);
    EXPECT_EQ(Core::Game::LevelBalanceController::Instance->Coins(), 1000);
}

// The highest place of the level, near the top of the view: the tower's first sparks fly on the place, and
// its level-up badge hops inside the view.
TEST_F(TowerMenusTest, TheTopTowerBurstsOnItsPlaceAndItsBadgeHopsInsideTheView) {
    TD::Game::TowerPivot* top = nullptr;
    // Picks the place with the greatest y.
    for (TD::Game::TowerPivot* place : Places())
        if (!top || place->GetTransform().GetPosition().y > top->GetTransform().GetPosition().y) top = place;
    ASSERT_NE(top, nullptr);
    Core::Game::LevelBalanceController::Instance->SetCoins(1000);
    top->Click();
    BuyArcher(*top).Click();
    TD::Game::Tower* tower = top->TowerGo();
    ASSERT_NE(tower, nullptr);
    // The effect plays on the tower's first frame, so there are no sparks to look at before this
    // Step.
    Step();
    const Vector3 place = top->GetTransform().GetPosition();
    const auto& sparks = tower->changeTierEffect->Particles();
    ASSERT_FALSE(sparks.empty()) << "the tier effect played on the first frame";
    for (const auto& spark : sparks)
        EXPECT_LT(Vector3::Distance(spark.position, place), 0.5f);

    auto& menu = *tower->GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
    Engine::GameObject& badge = *menu.LevelUpEffect->levelUpIndicator;
    // Kills are added one by one until the badge comes on, so the test does not depend on how many
    // the config asks for.
    while (!badge.ActiveSelf())
        Core::Game::TowerController::Instance->IncKillByTower(*tower);
    const Engine::Camera& camera = *Engine::Camera::Main();
    // Viewport corners (0, 0) and (1, 1) give the lower left and upper right of the view in world
    // units, the same units as the badge's position and size.
    const Vector3 low = camera.ViewportToWorldPoint({0, 0}), high = camera.ViewportToWorldPoint({1, 1});
    const Engine::Vector2 size = badge.GetComponent<Engine::SpriteRenderer>()->GetSize();
    // Each position is checked before the Step, so the spot where the badge first appears is
    // covered as well. Half the size is added or taken away because the position is the badge's
    // middle.
    for (int tick = 0; tick < 90; ++tick) {
        const Vector3 at = badge.GetTransform().GetPosition();
        ASSERT_LE(at.y + size.y / 2, high.y + 1e-4f) << "tick " << tick;
        ASSERT_GE(at.y - size.y / 2, low.y - 1e-4f) << "tick " << tick;
        ASSERT_LE(at.x + size.x / 2, high.x + 1e-4f) << "tick " << tick;
        Step();
    }
}

} // namespace

namespace {

// Each hop of the "+N" badge ends where it began, however long it hops and however often an upgrade stops
// it midway.
TEST_F(TowerMenusTest, TheLevelUpBadgeComesBackToItsPlaceAfterEveryHop) {
    TD::Game::TowerPivot* low = nullptr;
    for (TD::Game::TowerPivot* place : Places())
        if (!low || place->GetTransform().GetPosition().y < low->GetTransform().GetPosition().y) low = place;
    Core::Game::LevelBalanceController::Instance->SetCoins(1000);
    low->Click();
    BuyArcher(*low).Click();
    TD::Game::Tower& tower = *low->TowerGo();
    auto& menu = *tower.GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
    Engine::GameObject& badge = *menu.LevelUpEffect->levelUpIndicator;
    // The second round begins after a hop that was cut short, which is where a badge left hanging
    // in mid-air would start from the wrong height.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        while (!badge.ActiveSelf())
            Core::Game::TowerController::Instance->IncKillByTower(tower);
        // Local height is used, so the result does not depend on where the tower stands. It is
        // read anew in each round, before the first frame of hopping.
        const float rest = badge.GetTransform().GetLocalPosition().y;
        float highest = rest;
        for (int hop = 1; hop <= 4; ++hop) {
            // The badge has to be back at rest after every 60 frames. Four hops in a row would let
            // a small error per hop add up until it passes the tolerance.
            for (int tick = 0; tick < 60; ++tick) {
                Step();
                highest = std::max(highest, badge.GetTransform().GetLocalPosition().y);
            }
            EXPECT_NEAR(badge.GetTransform().GetLocalPosition().y, rest, 1e-4f) << "after hop " << hop;
        }
        // The height is sampled once a frame and the very top can fall between two samples, hence
        // the much wider tolerance than for the resting height. This also proves that the badge
        // moved at all.
        EXPECT_NEAR(highest, rest + TD::Game::LevelUpEffect::HOP, 0.15f);
        // The 13 frames come on top of whole spans of 60, so the badge is off its resting place
        // when the upgrade hides it.
        Step(13); // stopped midway by a paid upgrade
        menu.Click();
        menu.upgradeButton->Click();
        EXPECT_FALSE(badge.ActiveSelf());
    }
}

} // namespace

namespace {

// The HUD takes a tap before the field: on levels with places near its buttons, every button of every
// menu still opens where a tap reaches it, and a tap on it does its work and never the HUD's. The open
// tower's figures show beside its menu, under neither the HUD nor one of its buttons.
TEST_F(TowerMenusTest, EveryMenuButtonOpensWhereATapReachesIt) {
    // A null raycast means that no interface element lies at the button's middle, so a tap there
    // goes on to the field.
    auto reachable = [](const Engine::GameObject& button) {
        return Engine::EventSystem::RaycastAt(Engine::Camera::Main()->WorldToScreenPoint(
                   button.GetTransform().GetPosition())) == nullptr;
    };
    // Returns the names of whatever the caption collides with, or an empty string when it is
    // clear, so that a failed comparison says what is in the way.
    auto figuresInTheWay = [](const TD::Game::LevelTowerBuildMenu& menu) {
        const TD::Game::RangePreview& preview = *TD::Game::RangePreview::Instance;
        const Vector3 at = preview.caption->GetTransform().GetPosition();
        const Vector3 half(preview.captionSize.x / 2, preview.captionSize.y / 2, 0);
        // The caption's size is in world units while the HUD's rectangles are on the screen. Two
        // opposite corners are therefore converted, and their difference gives the width and
        // height.
        const Engine::Vector2 low = Engine::Camera::Main()->WorldToScreenPoint(at - half);
        const Engine::Vector2 high = Engine::Camera::Main()->WorldToScreenPoint(at + half);
        const Engine::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
        std::string inTheWay;
        // The HUD is held to the stricter rule: any overlap with the caption counts, while a menu
        // button counts only if its middle is covered.
        for (const Engine::Rect& hud : Engine::EventSystem::ScreenTargetRects())
            if (hud.Overlaps(box)) inTheWay += "the HUD ";
        for (const Engine::GameObject* button :
             {&menu.upgradeButton->GetGameObject(), &menu.sellButton->GetGameObject()})
            if (box.Contains(
                    Engine::Camera::Main()->WorldToScreenPoint(button->GetTransform().GetPosition())))
                inTheWay += button->GetName() + " ";
        return inTheWay;
    };
    for (const char* id : {"000", "006", "009", "017", "018", "019"}) {
        SCOPED_TRACE(id);
        // Every pass loads its own level over the one from SetUp, so coins have to be set and
        // places collected after this call.
        Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(id));
        // Enough for an archer on every place; each one is sold again before the next place is
        // tried.
        Core::Game::LevelBalanceController::Instance->SetCoins(100000);
        for (TD::Game::TowerPivot* place : Places()) {
            Tap(place->GetTransform().GetPosition());
            ASSERT_TRUE(place->IsOpen());
            for (const auto& [type, button] : place->buyButtonsDict)
                EXPECT_TRUE(reachable(button->GetGameObject())) << Core::Configs::EnumName(type);
            // Buying goes through a real tap too, so this also proves that the button works and
            // not merely that nothing covers it.
            Tap(BuyArcher(*place).GetTransform().GetPosition());
            TD::Game::Tower* tower = place->TowerGo();
            ASSERT_NE(tower, nullptr);
            auto& menu = *tower->GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
            const Engine::BoxCollider2D& area = *menu.mainCollider;
            // The collider may sit off the tower's origin, so its offset is turned into a world
            // point and the tap hits the middle of the clickable area.
            Tap(tower->GetTransform().TransformPoint({area.GetOffset().x, area.GetOffset().y, 0}));
            ASSERT_TRUE(menu.IsOpen());
            EXPECT_TRUE(reachable(menu.upgradeButton->GetGameObject()));
            EXPECT_EQ(figuresInTheWay(menu), "");
            // The sale empties the place and also shows that this button can be reached, which is
            // why it has no raycast check of its own.
            Tap(menu.sellButton->GetTransform().GetPosition());
            EXPECT_EQ(place->TowerGo(), nullptr) << "the sell button took the tap";
        }
        EXPECT_FALSE(Level().IsWaveStarted()) << "no tap meant for a menu called a wave";
    }
}

} // namespace
