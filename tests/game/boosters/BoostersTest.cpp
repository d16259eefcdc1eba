/*
 * Tests boosters from purchase to strike, first through the controller and then through the
 * buttons of a loaded level. A purchase takes crystals from the wallet and makes the booster
 * active; applying it clears that state at once, and the strike lands thirty ticks later. The
 * button tests feed pointer events at screen positions worked out from the objects themselves, one
 * tick per event. They buy before loading the level, then watch the button, the dragged view, the
 * enemies' health and the selection.
 */
#include "game/audio/SoundPoolProbe.h"
#include "game/level/LevelFixture.h"

#include "boosters/BooosterView.h"
#include "boosters/BoosterUI.h"
#include "boosters/BoostersController.h"
#include "boosters/BoostersUIPanel.h"
#include "boosters/PowerUpView.h"
#include "economy/BalanceController.h"
#include "enemies/EnemyHealth.h"
#include "ui/TextAnimation.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace {

using Core::Configs::BoosterType;
using Core::Configs::EnemyType;
using Core::Configs::PriceInfo;
using Core::Game::BalanceController;
using Core::Game::BoostersController;
using TD::Game::Enemy;

class BoostersTest : public LevelFixture {
protected:
    static BoostersController& Boosters() { return *BoostersController::Instance; }
    static BalanceController& Wallet() { return *BalanceController::Instance; }

    // Taking away the whole balance first makes the result exact whatever was there. From (7, 70)
    // to (-1, 500) the wallet passes through (0, 0).
    static void SetWallet(PriceInfo amount) {
        Wallet().SubBalance(Wallet().Balance());
        Wallet().AddBalance(amount);
    }
    void LoadLevel() {
        Load(MakeLevel(nlohmann::json::array({{{"isQueue", false}, {"wavesInfo", {Entry("VAR1", 1)}}}})));
    }
    // The enemy is placed by hand at a given point, so a test decides who stands inside the strike
    // circle.
    Enemy* Spawn(EnemyType type, Engine::Vector3 at) {
        Enemy* enemy = Enemies().GetEnemyCloneObject(type);
        enemy->GetTransform().SetPosition(at);
        return enemy;
    }
    static int Health(Enemy* enemy) { return enemy->enemyHealth->Health(); }
    // A normal speed of 1 is the unslowed value, so anything below it counts as slowed.
    static bool Slowed(Enemy* enemy) { return enemy->movebleComponent->NormalSpeed() < 1; }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    }
    static Engine::Vector2 ScreenOf(Engine::GameObject& ui) {
        return ui.GetComponent<Engine::RectTransform>()->GetScreenRect().Center();
    }
    // Gives null both when the panel can't be found and when it has no button of this type, so a
    // caller that isn't sure of the button must check before using it.
    TD::Game::UI::BoosterUI* Button(BoosterType type) {
        Engine::GameObject* panel = game.world->Find("BoostersUIPanel");
        if (!panel) return nullptr;
        for (const auto& [key, button] : panel->GetComponent<TD::Game::UI::BoostersUIPanel>()->buttons)
            if (key == type) return button.Get();
        return nullptr;
    }
    // The event is fed first and then one tick runs, so its effects can be read as soon as the
    // helper returns. The move and release helpers keep the same order.
    void Press(Engine::Vector2 at) {
        Engine::Input::FeedPointerDown(at);
        Step();
    }
    void Move(Engine::Vector2 at) {
        Engine::Input::FeedPointerMove(at);
        Step();
    }
    void Release(Engine::Vector2 at) {
        Engine::Input::FeedPointerUp(at);
        Step();
    }
    // Only root objects are looked at, in every loaded scene; a view placed under a parent would
    // not be counted.
    int Views() const {
        int count = 0;
        for (Engine::Scene* scene : game.world->LoadedScenes())
            for (size_t i = 0; i < scene->RootCount(); ++i)
                if (scene->GetRoot(i).GetComponent<TD::Game::BooosterView>()) ++count;
        return count;
    }
};

TEST_F(BoostersTest, APurchaseNeedsThePriceInCrystalsAndTakesOnlyCrystals) {
    // The rows cover the exact price, one crystal too few, a surplus with soft currency left
    // untouched, and a negative soft balance, which refuses the purchase even with 500 crystals. A
    // refused purchase must leave the wallet as it was.
    struct Case {
        PriceInfo wallet;
        bool bought;
        PriceInfo after;
    };
    // Every shipped booster costs 50 crystals.
    const Case cases[] = {{PriceInfo(0, 50), true, PriceInfo(0, 0)},
                          {PriceInfo(0, 49), false, PriceInfo(0, 49)},
                          {PriceInfo(7, 120), true, PriceInfo(7, 70)},
                          {PriceInfo(-1, 500), false, PriceInfo(-1, 500)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wallet.HardCurrency) + " crystals, " +
                     std::to_string(c.wallet.SoftCurrency));
        // Without this reset the frost bought in the first row would still be active in the
        // second, where the purchase is expected to fail.
        Boosters().ResetSelectedBoosters();
        SetWallet(c.wallet);
        EXPECT_EQ(Boosters().TrySelectBooster(BoosterType::FROST), c.bought);
        EXPECT_EQ(Boosters().HasActiveBooster(BoosterType::FROST), c.bought);
        EXPECT_EQ(Wallet().Balance(), c.after);
        EXPECT_FALSE(Boosters().HasActiveBooster(BoosterType::BOMB));
    }
}

TEST_F(BoostersTest, RefundTakesBackOnlyWhatTheWindowBought) {
    SetWallet(PriceInfo(0, 500));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB)); // bought for an earlier, abandoned level
    // Taken between the two bomb purchases, so it holds one bomb and no frost.
    const BoostersController::BoosterSelection atShow = Boosters().SelectedBoosters();
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::FROST));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB));
    // The bomb was bought twice and the snapshot knows of one, so a single bomb has to remain.
    // Boosters are therefore counted, not just marked as bought.
    Boosters().UnselectBoughtSince(atShow);
    EXPECT_FALSE(Boosters().HasActiveBooster(BoosterType::FROST));
    EXPECT_TRUE(Boosters().HasActiveBooster(BoosterType::BOMB)) << "paid for before the window opened";
    EXPECT_FALSE(Boosters().HasActiveBooster(BoosterType::MAGIC));
}

TEST_F(BoostersTest, StrikeHitsWhoStandsInTheCircleHalfASecondAfterTheDrop) {
    LoadLevel();
    Enemy* leaving = Spawn(EnemyType::VAR7_ARMORED, {0, 0});
    Enemy* arriving = Spawn(EnemyType::VAR7_ARMORED, {6, 0});
    const auto& info = Boosters().GetBoosterInfoByType(BoosterType::BOMB);
    // Both enemies are of the same type, so one reading serves as the full health of either.
    const int full = Health(leaving);
    SetWallet(PriceInfo(0, 50));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB));

    Boosters().ApplyBooster(BoosterType::BOMB, {0, 0, 0}, info, Core::Configs::AudioClipType::BOMB_EXPL);
    EXPECT_FALSE(Boosters().HasActiveBooster(BoosterType::BOMB)) << "cleared at the drop, before the strike";
    // The two change places after the drop. If the targets were picked at the drop, the wrong one
    // would lose health.
    leaving->GetTransform().SetPosition({6, 0, 0});
    arriving->GetTransform().SetPosition({0.5f, 0, 0});

    Engine::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(Health(arriving), full) << "a paused game holds the strike";
    Engine::Time::SetTimeScale(1);
    // Thirty ticks are half a second: 29 must leave the health alone and the next one must land
    // the strike. The 120 paused ticks before count for nothing.
    Step(29);
    EXPECT_EQ(Health(arriving), full) << "not before half a second";
    Step(1);
    EXPECT_EQ(Health(arriving), full - info.Damage());
    EXPECT_EQ(Health(leaving), full);
    // Another second passes to catch a strike that repeats.
    Step(60);
    EXPECT_EQ(Health(arriving), full - info.Damage()) << "one strike per drop";
}

TEST_F(BoostersTest, OnlyFrostSlowsAndItSlowsTheImmuneToo) {
    LoadLevel();
    SetWallet(PriceInfo(0, 1000));
    const BoosterType types[] = {BoosterType::FROST, BoosterType::BOMB, BoosterType::PHYSICS,
                                 BoosterType::MAGIC};
    for (BoosterType type : types) {
        SCOPED_TRACE(EnumName(type));
        // Both enemies stand close to the drop point, so the immune one and the plain one meet the
        // same strike.
        Enemy* immune = Spawn(EnemyType::VAR6_ONLY_PHYSICS, {0, 0}); // immune to frost, bomb and nature
        Enemy* plain = Spawn(EnemyType::VAR7_ARMORED, {0.3f, 0});
        const auto& info = Boosters().GetBoosterInfoByType(type);
        Boosters().ApplyBooster(type, {0, 0, 0}, info, Core::Configs::AudioClipType::BOMB_EXPL);
        // One tick more than the thirty a strike needs.
        Step(31);
        EXPECT_EQ(Slowed(immune), type == BoosterType::FROST);
        EXPECT_EQ(Slowed(plain), type == BoosterType::FROST);
        if (type == BoosterType::FROST) {
            // Immunity keeps the damage away but not the slowing, so the two effects must not
            // share one immunity check.
            EXPECT_EQ(Health(immune), immune->enemyHealth->MaxHealth()) << "the frost itself does it no harm";
        }
        // Each round removes its pair and ticks once before the next spawns, so no slowed enemy
        // from an earlier booster is left to be measured.
        Engine::Destroy(&immune->GetGameObject());
        Engine::Destroy(&plain->GetGameObject());
        Step();
    }
}

TEST_F(BoostersTest, OnlyBoughtBoostersHaveAButton) {
    SetWallet(PriceInfo(0, 50));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::FROST));
    LoadLevel();
    for (BoosterType type :
         {BoosterType::FROST, BoosterType::BOMB, BoosterType::PHYSICS, BoosterType::MAGIC}) {
        // The panel has a button for each of the four types, bought or not; what differs is
        // whether its object is active. The assert also guards the dereference below.
        ASSERT_TRUE(Button(type)) << EnumName(type);
        EXPECT_EQ(Button(type)->GetGameObject().ActiveSelf(), type == BoosterType::FROST) << EnumName(type);
    }
}

TEST_F(BoostersTest, ATapOnTheButtonOnlyExplainsTheDrag) {
    SetWallet(PriceInfo(0, 50));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB));
    LoadLevel();
    TD::Game::UI::BoosterUI* button = Button(BoosterType::BOMB);
    const Engine::Vector2 at = ScreenOf(button->GetGameObject());
    // Press and release fall on the same point with no move between them, which is what makes this
    // a tap and not a drag.
    Press(at);
    Release(at);
    EXPECT_TRUE(SoundPoolProbe::IsPlaying("Sounds/tap")) << "as every button, it taps";
    Step();
    EXPECT_EQ(button->fingerAnimator->CurrentStateName(), "Show");
    EXPECT_TRUE(button->warningMessage->IsShowing());
    EXPECT_EQ(button->warningMessage->text->GetText(), TD::Game::UI::BoosterUI::DRAG_HINT);
    // A tap must neither create a view nor spend the booster, so the player can still drag it
    // afterwards.
    EXPECT_EQ(Views(), 0);
    EXPECT_TRUE(Boosters().HasActiveBooster(BoosterType::BOMB));
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
}

TEST_F(BoostersTest, APressInTheTutorialStateLeavesTheFingerWhereItIs) {
    SetWallet(PriceInfo(0, 50));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB));
    LoadLevel();
    TD::Game::UI::BoosterUI* button = Button(BoosterType::BOMB);
    button->fingerAnimator->SetTrigger("tutorial");
    Step();
    // Read after the tutorial state has been entered and before the press, so any later change
    // comes from the press.
    const Engine::Vector3 fingerAt = button->fingerAnimator->GetTransform().GetPosition();
    Press(ScreenOf(button->GetGameObject()));
    Step();
    EXPECT_EQ(button->fingerAnimator->CurrentStateName(), TD::Game::UI::BoosterUI::TUTORIAL_STATE);
    EXPECT_EQ(button->fingerAnimator->GetTransform().GetPosition(), fingerAt);
    EXPECT_TRUE(button->warningMessage->IsShowing()) << "the hint text still shows";
}

TEST_F(BoostersTest, DraggedOutTheBoosterFollowsTheFingerAndStrikesWhereItIsReleased) {
    SetWallet(PriceInfo(0, 50));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB));
    LoadLevel();
    Enemy* target = Spawn(EnemyType::VAR7_ARMORED, {3, 1});
    const int full = Health(target);
    TD::Game::UI::BoosterUI* button = Button(BoosterType::BOMB);
    Press(ScreenOf(button->GetGameObject()));
    // The world origin lies off the button, so this move turns the press into a drag.
    Move(ScreenOf(Engine::Vector3(0, 0, 0)));
    EXPECT_EQ(Views(), 1) << "the view is cloned as the finger leaves the button";
    Move(ScreenOf(Engine::Vector3(3, 1, 0)));
    Release(ScreenOf(Engine::Vector3(3, 1, 0)));
    EXPECT_FALSE(button->GetGameObject().ActiveSelf()) << "the button goes at the drop";
    EXPECT_FALSE(Boosters().HasActiveBooster(BoosterType::BOMB));
    // The delay runs from the release, as with a booster applied directly.
    Step(30);
    EXPECT_EQ(Health(target), full - Boosters().GetBoosterInfoByType(BoosterType::BOMB).Damage());
}

TEST_F(BoostersTest, SlidingOverAnotherButtonMakesOnlyThePressedOnesView) {
    SetWallet(PriceInfo(0, 100));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::BOMB));
    ASSERT_TRUE(Boosters().TrySelectBooster(BoosterType::FROST));
    LoadLevel();
    Press(ScreenOf(Button(BoosterType::BOMB)->GetGameObject()));
    // The path crosses the frost button while the bomb is held, and the release is over the field.
    Move(ScreenOf(Button(BoosterType::FROST)->GetGameObject()));
    Move(ScreenOf(Engine::Vector3(0, 0, 0)));
    Release(ScreenOf(Engine::Vector3(0, 0, 0)));
    // The drop spends the pressed booster alone; the one slid over stays bought and its button
    // stays visible.
    EXPECT_FALSE(Boosters().HasActiveBooster(BoosterType::BOMB));
    EXPECT_TRUE(Boosters().HasActiveBooster(BoosterType::FROST));
    EXPECT_TRUE(Button(BoosterType::FROST)->GetGameObject().ActiveSelf());
}

} // namespace
