/*
 * Drives the real map scene with fed input and fired events, then reads the outcome back from the
 * scene's objects and the game's controllers. The fixture starts a game whose preferences lie in a
 * temp folder and looks up the levels holder and the camera's scroller for the cases to share.
 * Cases that need other progress change it through the controllers first and fire StartMap
 * afterwards, because the map takes up new progress on that event. Input goes through the engine's
 * static queue, so world ticks run between feeding it and checking what it did.
 */
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "economy/BalanceController.h"
#include "economy/LevelsProgressController.h"
#include "economy/PlayerProgressController.h"
#include "hud/CrystalsWidget.h"
#include "level/LevelController.h"
#include "map/LevelSelector.h"
#include "map/LevelSelectorStars.h"
#include "map/LevelsHolder.h"
#include "map/MapCameraScroller.h"
#include "ui/TextAnimation.h"
#include "ui/WindowsController.h"
#include "windows/StartLevelWindow.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Core::Configs::WindowType;
using Core::Game::LevelsProgressController;
using TD::Game::Map::LevelSelector;
using TD::Game::Map::MapCameraScroller;
using LevelState = LevelsProgressController::LevelState;

namespace {

// The real map scene, started as the app starts it.
class MapTest : public testing::Test {
protected:
    MapTest() {
        world = &game.Start();
        // The holder stays null when no object has the tag or none of them carries a LevelsHolder.
        // Selector needs it non-null.
        holder = world->FindWithTag("Untagged") ? FindHolder() : nullptr;
        scroller = Engine::Camera::Main()->GetGameObject().GetComponent<MapCameraScroller>();
    }
    ~MapTest() override {
        // Touch support is static state of the input, so the touch case would otherwise leave it
        // switched on for whatever test runs next.
        Engine::Input::SetTouchSupported(false);
        game.Stop();
    }

    // Many objects can share the tag, so the component decides and the first match wins. The
    // fixture looks it up once, before a case adds a holder of its own, so `holder` keeps pointing
    // at the scene's.
    TD::Game::Map::LevelsHolder* FindHolder() {
        for (Engine::GameObject* object : world->FindAllWithTag("Untagged"))
            if (auto* found = object->GetComponent<TD::Game::Map::LevelsHolder>()) return found;
        return nullptr;
    }
    // at() throws on an index past the last selector instead of reading beyond the list.
    LevelSelector& Selector(size_t i) { return *holder->Levels().at(i); }
    static const std::vector<std::string>& LevelIds() {
        return Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds();
    }
    static void StartMap() { Core::Events::EventManager::Fire(Core::Events::StartMap()); }
    float CameraX() const { return scroller->GetTransform().GetPosition().x; }
    // Turns a share of the screen's width into a point: 0.25 on a screen 1000 wide gives x = 250.
    // The height is fixed, so drags between two such points are purely horizontal.
    static Engine::Vector2 Screen(float fraction) {
        return {fraction * static_cast<float>(Engine::Screen::Width()), 300};
    }

    // The order of these members matters: the game takes its path from the folder, and on
    // destruction the game goes before the folder. The pointers below are set to null before the
    // constructor's body fills them.
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    Engine::World* world = nullptr;
    TD::Game::Map::LevelsHolder* holder = nullptr;
    MapCameraScroller* scroller = nullptr;
};

TEST_F(MapTest, SelectorsShowTheSavedStateAndStarsOfTheirLevel) {
    // Fatal on failure, since the cases below index selectors by level and StartMap throws when
    // the two counts differ.
    ASSERT_EQ(holder->Levels().size(), LevelIds().size());
    auto& progress = *LevelsProgressController::Instance;
    progress.CompleteLevel("000", 0); // one star; "001" becomes ready
    StartMap();

    struct Case {
        const char* flag;
        const char* ground;
        bool starsShown;
        std::vector<bool> stars;
    };
    // Row i belongs to level i + 1: the first is completed, the second ready, the third still
    // locked.
    const Case cases[] = {
        {"Art/Map/flag_completed.svg", "Art/Map/ground_completed.svg", true, {true, false, false}},
        {"Art/Map/flag_ready.svg", "Art/Map/ground_ready.svg", false, {}},
        {"Art/Map/flag_locked.svg", "Art/Map/ground_locked.svg", false, {}},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        LevelSelector& selector = Selector(i);
        EXPECT_EQ(selector.levelText->GetText(), std::to_string(i + 1));
        EXPECT_EQ(selector.flagSpriteRenderer->GetSprite().path, cases[i].flag);
        EXPECT_EQ(selector.groundSpriteRendere->GetSprite().path, cases[i].ground);
        EXPECT_EQ(selector.stars->GetGameObject().ActiveSelf(), cases[i].starsShown);
        // Only the completed level lists star flags. For the other two the list is empty and the
        // loop checks nothing, as their star row is hidden.
        for (size_t s = 0; s < cases[i].stars.size(); ++s)
            EXPECT_EQ(selector.stars->activeStars[s]->ActiveSelf(), cases[i].stars[s]) << "star " << s;
    }

    // A later win with more stars shows them on the next arrival.
    progress.CompleteLevel("000", 2);
    // The star argument counts from zero: 0 lit one star above, 2 lights all three.
    StartMap();
    for (auto& star : Selector(0).stars->activeStars)
        EXPECT_TRUE(star->ActiveSelf());
}

TEST_F(MapTest, MoreLevelIdsThanSelectorsIsRefusedAndInitialisesNone) {
    Engine::GameObject* other = Engine::GameObject::Create("Other Levels");
    for (int i = 0; i < 2; ++i)
        Engine::GameObject::Create("Level", &other->GetTransform())->AddComponent<LevelSelector>();
    // The holder is added after its two child selectors are in place, and the error expected below
    // counts them as 2.
    auto* twoSelectors = other->AddComponent<TD::Game::Map::LevelsHolder>();
    try {
        // The error raised while the event is handled passes out through Fire, which is why it can
        // be caught here.
        StartMap();
        // FAIL records the failure and returns from the test, so the handler below does not take
        // it for the expected error.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "levelsId.Length " + std::to_string(LevelIds().size()) + " != levels.Length 2");
    }
    // Not even the first two selectors may hold a level: the counts are compared before any
    // selector is filled, so a refusal leaves no half-initialised map.
    for (const auto& selector : twoSelectors->Levels())
        EXPECT_FALSE(selector->GetLevelInfo());
}

TEST_F(MapTest, ATapOpensAnUnlockedLevelWithItsCloseButtonAndALockedOneOrAnOpenWindowNotAtAll) {
    // With level 2 ready the start-level window is offered.
    LevelsProgressController::Instance->CompleteLevel("000", 1);
    StartMap();
    auto& windows = *Core::Game::UI::WindowsController::Instance;
    // Searches the UI anew on each call, so it gives null as long as no start-level window is
    // there.
    auto startWindow = [this] {
        return world->FindWithTag("UI")->GetComponentInChildren<TD::Game::UI::StartLevelWindow>();
    };
    // The point is worked out at the moment of the tap, because it depends on where the camera
    // stands. Press and release are fed in separate ticks, as a real tap spans more than one
    // frame.
    auto tap = [this](size_t i) {
        const Engine::Vector2 at =
            Engine::Camera::Main()->WorldToScreenPoint(Selector(i).GetTransform().GetPosition());
        Engine::Input::FeedPointerDown(at);
        world->Tick();
        Engine::Input::FeedPointerUp(at);
        world->Tick();
    };

    // Index 2 is the third level. Only the first is completed, so the second is ready and the hint
    // names it as the one to finish.
    tap(2);
    EXPECT_FALSE(windows.HasAnyOpenedWindow()) << "locked";
    EXPECT_EQ(Selector(2).lockedText->text->GetText(), "complete level 2 first");
    EXPECT_TRUE(Selector(2).lockedText->IsShowing());

    // The same tap on the same ready level opens the window further down, so it is the settings
    // window alone that holds it back here.
    windows.ShowWindow(WindowType::SETTINGS);
    tap(1);
    EXPECT_EQ(startWindow(), nullptr) << "under the settings window";
    windows.CloseWindow(WindowType::SETTINGS);
    world->Tick();

    tap(1);
    TD::Game::UI::StartLevelWindow* window = startWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->levelText->GetText(), "Level 2");
    EXPECT_TRUE(window->closeButton->GetGameObject().ActiveSelf());
}

// The window's own click closes it before the field routes the same release: the selector beneath must not
// take it too, or the level would be chosen a second time.
TEST_F(MapTest, PlayOverASelectorLoadsTheLevelOnce) {
    LevelsProgressController::Instance->CompleteLevel("000", 1);
    StartMap();
    struct Clicks {
        int count = 0;
        void OnLevelClick(const Core::Events::LevelClick&) { ++count; }
    } clicks;
    // Counts how often a level is chosen. The release below must raise it to exactly 1.
    Core::Events::EventManager::Subscribe(
        &clicks, Core::Events::Action<Core::Events::LevelClick>(&Clicks::OnLevelClick, &clicks));
    Core::Game::LevelController::Instance->TryShowStartLevelWindow(
        Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("001"), true);
    auto* window = world->FindWithTag("UI")->GetComponentInChildren<TD::Game::UI::StartLevelWindow>();
    ASSERT_NE(window, nullptr);
    const Engine::Vector2 play =
        window->playButton->GetGameObject().GetComponent<Engine::RectTransform>()->GetScreenRect().Center();
    // Puts the first level's selector right under the play button, so one screen point hits both.
    // The window offers "001" while the selector stands for "000", so the active level at the end
    // also tells which of them took the click.
    Selector(0).GetTransform().SetPosition(Engine::Camera::Main()->ScreenToWorldPoint(play));

    Engine::Input::FeedPointerDown(play);
    world->Tick();
    Engine::Input::FeedPointerUp(play);
    world->Tick();
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(Core::Game::UI::WindowsController::Instance->HasAnyOpenedWindow())
        << "no second start-level window";
    EXPECT_EQ(Core::Game::PlayerProgressController::Instance->ActiveLevelId(), "001");
}

TEST_F(MapTest, TheCameraStartsAtTheSelectorAfterTheActiveLevelOrTheLast) {
    EXPECT_FLOAT_EQ(CameraX(), Selector(1).GetTransform().GetPosition().x) << "level 1 active";
    // The last level has no selector after it, so the camera must stop at its own: with 10 levels,
    // index 9 stays 9 rather than becoming 10.
    const size_t last = LevelIds().size() - 1;
    Core::Game::PlayerProgressController::Instance->SetActiveLevelId(LevelIds()[last]);
    StartMap();
    EXPECT_FLOAT_EQ(CameraX(), Selector(last).GetTransform().GetPosition().x) << "the last level active";

    // A selector placed beyond the highest bound leaves the camera at the bound.
    Selector(last).GetTransform().SetPosition({scroller->boundsX[1] + 10, 0, 0});
    // Repeats the positioning directly, with the last level still active, now that its selector
    // lies 10 units outside the bounds.
    scroller->ReturnToActiveLevel();
    EXPECT_FLOAT_EQ(CameraX(), scroller->boundsX[1]);
}

TEST_F(MapTest, AMouseDragPansByTheViewsWidthAndNeverPastTheBounds) {
    const float y = scroller->GetTransform().GetPosition().y;
    // Press, move and release each get a tick of their own, so the scroller sees the pointer down
    // before it sees it travel.
    auto drag = [&](float from, float to) {
        Engine::Input::FeedPointerDown(Screen(from));
        world->Tick();
        Engine::Input::FeedPointerMove(Screen(to));
        world->Tick();
        Engine::Input::FeedPointerUp(Screen(to));
        world->Tick();
    };
    const float start = CameraX();
    // The pointer travels 0.5 of the width, so the camera moves by half of PanSpeed, and to the
    // right, against the pointer.
    drag(0.75f, 0.25f); // half the view to the left
    EXPECT_NEAR(CameraX(), start + MapCameraScroller::PanSpeed / 2, 1e-3);
    EXPECT_FLOAT_EQ(scroller->GetTransform().GetPosition().y, y);

    // Each drag travels about a full pan; enough of them cross the whole trail.
    const int drags =
        static_cast<int>((scroller->boundsX[1] - scroller->boundsX[0]) / MapCameraScroller::PanSpeed) + 2;
    // A drag covers 0.98 of a pan, and the two extra drags make up for that and for the truncated
    // division. A trail 10 pans wide gets 12 drags, or 11.76 pans, so the bound is what stops the
    // camera.
    for (int i = 0; i < drags; ++i)
        drag(0.99f, 0.01f);
    EXPECT_FLOAT_EQ(CameraX(), scroller->boundsX[1]);
    // The way back starts at the upper bound and needs the full span, which the same number of
    // drags covers.
    for (int i = 0; i < drags; ++i)
        drag(0.01f, 0.99f);
    EXPECT_FLOAT_EQ(CameraX(), scroller->boundsX[0]);
}

TEST_F(MapTest, TheMapShowsTheCrystals) {
    auto* shown = world->FindWithTag("UI")->GetComponentInChildren<TD::Game::UI::CrystalsWidget>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->valueText->GetText(),
              std::to_string(Core::Game::BalanceController::Instance->Balance().HardCurrency));
    // The second amount is the hard currency. No tick follows, so the widget has to take up the
    // new balance as part of the change itself.
    Core::Game::BalanceController::Instance->AddBalance(Core::Configs::PriceInfo(0, 7));
    EXPECT_EQ(shown->valueText->GetText(),
              std::to_string(Core::Game::BalanceController::Instance->Balance().HardCurrency));
}

TEST_F(MapTest, TheWheelPansANotchAtATimeAndEscapeOpensTheSettings) {
    const float start = CameraX();
    // A negative turn moves the camera right: -2 gives start + 2 steps, and the +1 after it takes
    // one step back, leaving start + 1.
    Engine::Input::FeedScroll({0, -2});
    world->Tick();
    EXPECT_NEAR(CameraX(), start + 2 * MapCameraScroller::WheelStep, 1e-4) << "turned towards the player";
    Engine::Input::FeedScroll({0, 1});
    world->Tick();
    EXPECT_NEAR(CameraX(), start + MapCameraScroller::WheelStep, 1e-4);
    // Far more than the trail is long, so the camera must end exactly on the upper bound.
    Engine::Input::FeedScroll({0, -1000});
    world->Tick();
    EXPECT_FLOAT_EQ(CameraX(), scroller->boundsX[1]);

    Engine::Input::FeedKeyDown("Escape");
    world->Tick();
    Engine::Input::FeedKeyUp("Escape");
    world->Tick();
    EXPECT_TRUE(Core::Game::UI::WindowsController::Instance->HasAnyOpenedWindow());
    // Turned away from the bound on purpose: if the scroller took this notch, the camera would
    // leave boundsX[1]. A turn towards the bound would be clamped and prove nothing.
    Engine::Input::FeedScroll({0, 1});
    world->Tick();
    EXPECT_FLOAT_EQ(CameraX(), scroller->boundsX[1]) << "not under a window";
    // The press alone closes the window. The check comes before any key release is fed.
    Engine::Input::FeedKeyDown("Escape");
    world->Tick();
    EXPECT_FALSE(Core::Game::UI::WindowsController::Instance->HasAnyOpenedWindow());
}

TEST_F(MapTest, TwoFingersOrAnOpenWindowNeverPanOneFingerDoes) {
    Engine::Input::SetTouchSupported(true);
    const float start = CameraX();
    auto drag = [&](int finger, float from, float to) {
        Engine::Input::FeedTouch(finger, Engine::TouchPhase::Began, Screen(from));
        world->Tick();
        Engine::Input::FeedTouch(finger, Engine::TouchPhase::Moved, Screen(to));
        world->Tick();
        Engine::Input::FeedTouch(finger, Engine::TouchPhase::Ended, Screen(to));
        world->Tick();
    };

    // Two fingers on the screen never move it.
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Began, Screen(0.8f));
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Began, Screen(0.6f));
    // Both fingers go down before this tick, so no frame sees a single finger, which would be
    // allowed to pan. They are lifted together for the same reason.
    world->Tick();
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Moved, Screen(0.2f));
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Moved, Screen(0.1f));
    world->Tick();
    Engine::Input::FeedTouch(1, Engine::TouchPhase::Ended, Screen(0.2f));
    Engine::Input::FeedTouch(2, Engine::TouchPhase::Ended, Screen(0.1f));
    world->Tick();
    EXPECT_FLOAT_EQ(CameraX(), start);

    Core::Game::UI::WindowsController::Instance->ShowWindow(WindowType::SETTINGS);
    drag(3, 0.8f, 0.3f);
    EXPECT_FLOAT_EQ(CameraX(), start) << "a window is open";
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::SETTINGS);

    // The same half-width drag that did nothing under the window now pans by half of PanSpeed, so
    // it was the window that blocked it.
    drag(4, 0.8f, 0.3f);
    EXPECT_NEAR(CameraX(), start + MapCameraScroller::PanSpeed / 2, 1e-3);
}

} // namespace
