/*
 * Follows the tutorial hints through the map and level scenes: which arrow shows, which action
 * completes a step and what is saved. The fixture collects completion events in a list, finds hint
 * launchers by their step in the loaded scenes and drives the game with fed taps and directly
 * fired events. The tests mostly compare that list, the arrows showing and the controller's
 * completed steps after each action, in the natural order, out of order and after a restart. The
 * last test needs no game and reads stored records straight into the controller's state.
 */
#include "tutorial/SelectTowerCursor.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialLaucher.h"
#include "ui/SpriteRendererAnimation.h"

#include "economy/LevelBalanceController.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

#include "game/level/LevelFixture.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SpriteRenderer.h"

#include <cmath>
#include <string>
#include <vector>

using Core::Configs::TutorialStep;
using Core::Game::TutorialController;
using TD::Game::Tutorial::TutorialLaucher;

namespace {

// The prefs entry that holds the completed steps; one test reads its exact text, another deletes
// it to catch a second write.
constexpr const char* Key = "TUTORIAL_STATE";

// The real map and level scenes with their hints; hint arrows are read through their launchers.
class TutorialTest : public LevelFixture {
protected:
    // Subscribed before a level is loaded, because loading it already completes the map's step.
    TutorialTest() { Listen(); }
    // Kept apart from the constructor so that the restart test can subscribe again on the newly
    // started game.
    void Listen() {
        Core::Events::EventManager::Subscribe(
            this, Core::Events::Action<Core::Events::CompleteTutorial>(&TutorialTest::OnComplete, this));
    }

    void LoadLevel() {
        Load(MakeLevel(nlohmann::json::array({{{"isQueue", false}, {"wavesInfo", {Entry("VAR1", 1)}}}})));
    }
    static TutorialController& Tutorial() { return *TutorialController::Instance; }
    // Looks at one launcher per scene root and returns null when no loaded scene has the step.
    // Shown takes null as "not showing"; the tests that follow a pointer directly count on the
    // level being loaded.
    static TutorialLaucher* Launcher(TutorialStep step) {
        for (Engine::Scene* scene : Engine::World::Current().LoadedScenes())
            for (size_t i = 0; i < scene->RootCount(); ++i)
                if (auto* launcher = scene->GetRoot(i).GetComponentInChildren<TutorialLaucher>(true))
                    if (launcher->stepName == step) return launcher;
        return nullptr;
    }
    // The steps whose arrows are showing in the loaded scenes.
    static std::vector<TutorialStep> Shown() {
        // Steps are tried in a fixed order, so the expected lists don't depend on how the scenes
        // are arranged. An arrow under an inactive parent doesn't count as showing.
        std::vector<TutorialStep> shown;
        for (TutorialStep step : {TutorialStep::MAP_SELECT_LEVEL, TutorialStep::LEVEL_SELECT_TOWER_PLACE,
                                  TutorialStep::LEVEL_SELECT_TOWER, TutorialStep::LEVEL_START_WAVE})
            if (TutorialLaucher* launcher = Launcher(step))
                if (launcher->arrow && launcher->arrow->GetGameObject().ActiveInHierarchy())
                    shown.push_back(step);
        return shown;
    }
    // A start-wave hint as the level's HUD carries it, waiting for the tower choice.
    void AddStartWaveHint() {
        Engine::GameObject* arrow = Engine::GameObject::Create("Arrow");
        auto* renderer = arrow->AddComponent<Engine::SpriteRenderer>();
        auto* launcher = Engine::GameObject::Create("StartWaveHint")->AddComponent<TutorialLaucher>();
        // Step, condition and arrow are all set before the frame is run, so the launcher is
        // complete by the time that frame reaches it.
        launcher->stepName = TutorialStep::LEVEL_START_WAVE;
        launcher->conditionName = TutorialStep::LEVEL_SELECT_TOWER;
        launcher->arrow = arrow->AddComponent<TD::Game::UI::SpriteRendererAnimation>(renderer);
        Step();
    }
    std::vector<TD::Game::TowerPivot*> Places() const {
        return TD::Game::LevelStarter::Instance->environmentTransform
            ->GetComponentsInChildren<TD::Game::TowerPivot>();
    }
    // Press and release are each followed by a frame of their own, so the game sees them one after
    // the other and not as a single change.
    void Tap(Engine::Vector3 world) {
        const Engine::Vector2 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        Engine::Input::FeedPointerDown(screen);
        Step();
        Engine::Input::FeedPointerUp(screen);
        Step();
    }
    // Lets a test report a happening without staging it: BuildTower is fired here with no coins
    // spent and no tower bought.
    static void Fire(const auto& event) { Core::Events::EventManager::Fire(event); }
    void OnComplete(const Core::Events::CompleteTutorial& e) { completions.push_back(e.TutorialStep); }

    std::vector<TutorialStep> completions;
};

TEST_F(TutorialTest, AFirstGameInTheNaturalOrderShowsEachHintInTurnAndSavesEveryStep) {
    EXPECT_EQ(Shown(), std::vector{TutorialStep::MAP_SELECT_LEVEL})
        << "the map's first hint must survive its first frame";

    // Entering the level completes the map's step, so its arrow gives way to the one for the tower
    // place.
    LoadLevel();
    AddStartWaveHint();
    EXPECT_EQ(Shown(), std::vector{TutorialStep::LEVEL_SELECT_TOWER_PLACE});
    // The arrow stands over the place nearest the camera.
    const Engine::Vector3 view = Engine::Camera::Main()->GetTransform().GetPosition();
    TD::Game::TowerPivot* place = nullptr;
    for (TD::Game::TowerPivot* candidate : Places()) {
        // Distance in the x-y plane only; the camera's depth must not influence which place counts
        // as nearest.
        const auto far = [&](const TD::Game::TowerPivot* p) {
            const Engine::Vector3 at = p->GetTransform().GetPosition();
            return std::hypot(at.x - view.x, at.y - view.y);
        };
        // The first candidate is taken as it comes; after that only a strictly nearer one replaces
        // it, so the earlier place wins a tie.
        if (!place || far(candidate) < far(place)) place = candidate;
    }
    const Engine::Vector3 arrowAt =
        Launcher(TutorialStep::LEVEL_SELECT_TOWER_PLACE)->GetTransform().GetPosition();
    EXPECT_NEAR(arrowAt.x, place->GetTransform().GetPosition().x, 1e-4);
    // Only a lower limit: the arrow may stand at any height above the place, but not below it.
    EXPECT_GT(arrowAt.y, place->GetTransform().GetPosition().y - 1e-4);

    Tap(place->GetTransform().GetPosition());
    ASSERT_TRUE(place->IsOpen());
    EXPECT_EQ(Shown(), std::vector{TutorialStep::LEVEL_SELECT_TOWER});

    // Completing the tower choice is also the condition of the start-wave hint, so one arrow goes
    // and the next appears on the same event.
    Fire(Core::Events::BuildTower());
    EXPECT_EQ(Shown(), std::vector{TutorialStep::LEVEL_START_WAVE});
    Level().StartWave();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(completions,
              (std::vector{TutorialStep::MAP_SELECT_LEVEL, TutorialStep::LEVEL_SELECT_TOWER_PLACE,
                           TutorialStep::LEVEL_SELECT_TOWER, TutorialStep::LEVEL_START_WAVE}));
    // Steps are saved as numbers in the order of completion: 1 map, 2 tower place, 3 tower, 4
    // start wave.
    EXPECT_EQ(Engine::Prefs::GetString(Key), R"({"CompletedSteps":[1,2,3,4]})");
}

TEST_F(TutorialTest, ASecondCompletionFiresNothingAndWritesNothing) {
    Tutorial().CompleteTutorial(TutorialStep::LEVEL_SELECT_TOWER);
    // With the entry gone, a second write would show as the key coming back.
    Engine::Prefs::DeleteKey(Key);
    Tutorial().CompleteTutorial(TutorialStep::LEVEL_SELECT_TOWER);
    // The same step again, this time by way of the event instead of a direct call; it has to be
    // ignored as well.
    Fire(Core::Events::BuildTower());
    EXPECT_EQ(completions, std::vector{TutorialStep::LEVEL_SELECT_TOWER});
    EXPECT_FALSE(Engine::Prefs::HasKey(Key));
    EXPECT_EQ(Tutorial().CompletedSteps(), std::vector{TutorialStep::LEVEL_SELECT_TOWER});
}

TEST_F(TutorialTest, StartingTheWaveBeforeAnyTowerEndsItsHintForGood) {
    LoadLevel();
    AddStartWaveHint();
    // The hint isn't showing yet, as no tower has been chosen, but starting the wave still
    // completes its step.
    Level().StartWave();
    EXPECT_TRUE(Tutorial().IsCompleted(TutorialStep::LEVEL_START_WAVE));
    EXPECT_FALSE(Tutorial().IsCompleted(TutorialStep::LEVEL_SELECT_TOWER));

    Tap(Places().at(0)->GetTransform().GetPosition());
    // This meets the condition of the start-wave hint, yet its step is already done, so the arrow
    // must stay away.
    Fire(Core::Events::BuildTower());
    EXPECT_TRUE(Tutorial().IsCompleted(TutorialStep::LEVEL_SELECT_TOWER));
    EXPECT_TRUE(Shown().empty()) << "the tower steps are done and the wave was started first";
}

TEST_F(TutorialTest, AfterAllFourStepsNoArrowShowsAgainAlsoAfterARestart) {
    // Deliberately not the natural order: completing a step doesn't depend on the ones before it.
    for (TutorialStep step : {TutorialStep::LEVEL_START_WAVE, TutorialStep::MAP_SELECT_LEVEL,
                              TutorialStep::LEVEL_SELECT_TOWER, TutorialStep::LEVEL_SELECT_TOWER_PLACE})
        Tutorial().CompleteTutorial(step);
    // The restart forces the four steps to come back from the saved record and not from memory.
    game.Stop();
    game.Start();
    // The list still holds the four completions from before the restart; without clearing it the
    // final check for silence would fail.
    completions.clear();
    Listen();
    EXPECT_EQ(Tutorial().CompletedSteps().size(), 4u);
    EXPECT_TRUE(Shown().empty());

    LoadLevel();
    AddStartWaveHint();
    Tap(Places().at(0)->GetTransform().GetPosition());
    Fire(Core::Events::BuildTower());
    Fire(Core::Events::StartMap());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(completions.empty());
}

TEST_F(TutorialTest, TheTowerCursorFollowsEveryTapOnATowerPlace) {
    LoadLevel();
    const auto places = Places();
    ASSERT_GE(places.size(), 2u);
    Engine::GameObject& cursor = Launcher(TutorialStep::LEVEL_SELECT_TOWER)->GetGameObject();
    // The second tap comes once the hint is already done: the cursor still follows.
    for (TD::Game::TowerPivot* place : {places[1], places[0], places[1]}) {
        // Closes the menu left open by the round before, so each tap starts from a closed one. In
        // the first round there is nothing to close.
        Fire(Core::Events::EmptyClick());
        Tap(place->GetTransform().GetPosition());
        ASSERT_TRUE(place->IsOpen());
        const Engine::Vector3 at = cursor.GetTransform().GetPosition(), menu = place->BuildMenuPosition();
        // Measured against the place's build menu position, not against the place itself.
        EXPECT_NEAR(at.x, menu.x, 1e-4);
        EXPECT_NEAR(at.y, menu.y, 1e-4);
    }
}

// The tower-choice hint points at a kind the player can buy, never at a locked one, and only while the
// place's menu is open.
TEST_F(TutorialTest, TheTowerChoicePointsAtAnOpenKindOfTheOpenMenuOnly) {
    LoadLevel();
    TD::Game::TowerPivot* place = Places().front();
    // True when the hint's first child, its tip, is within 0.7 units of the button for that kind.
    // A kind without a button in the menu gives false.
    auto tipNear = [&](Core::Configs::TowerType type) {
        const Engine::Vector3 tip =
            Launcher(TutorialStep::LEVEL_SELECT_TOWER)->GetTransform().GetChild(0).GetPosition();
        for (const auto& [kind, button] : place->buyButtonsDict)
            if (kind == type)
                return Engine::Vector3::Distance(tip, button->GetTransform().GetPosition()) < 0.7f;
        return false;
    };
    struct Case {
        int coins;
        Core::Configs::TowerType pointed; // knights cost 80 and archers 70; magic and bombs are locked
    };
    // With 100 coins both open kinds are affordable and knights are chosen; with 75 only the
    // archers' 70 is covered; with 10 neither is, and the hint falls back to knights.
    for (const Case& c :
         {Case{100, Core::Configs::TowerType::KNIGHTS}, Case{75, Core::Configs::TowerType::ARCHER},
          Case{10, Core::Configs::TowerType::KNIGHTS}}) {
        SCOPED_TRACE(c.coins);
        // Set before the tap, so that the menu opens with this balance already in place.
        Core::Game::LevelBalanceController::Instance->SetCoins(c.coins);
        Tap(place->GetTransform().GetPosition());
        ASSERT_EQ(Shown(), std::vector{TutorialStep::LEVEL_SELECT_TOWER});
        EXPECT_TRUE(tipNear(c.pointed));
        EXPECT_FALSE(tipNear(Core::Configs::TowerType::MAGIC));
        Fire(Core::Events::EmptyClick());
        EXPECT_TRUE(Shown().empty()) << "the menu closed";
    }
}

TEST(TutorialStateTest, AStoredRecordKeepsOnlyKnownStepsOnceEach) {
    // Stored order is kept, so [3,1] stays tower before map. From [2,2,0,9,"4",4] only 2 and the
    // last 4 survive: the repeat, the unknown 0 and 9 and the string are dropped. A value that is
    // no array leaves the list empty.
    const struct {
        const char* stored;
        std::vector<TutorialStep> kept;
    } cases[] = {
        {R"({"CompletedSteps":[3,1]})", {TutorialStep::LEVEL_SELECT_TOWER, TutorialStep::MAP_SELECT_LEVEL}},
        {R"({"CompletedSteps":[2,2,0,9,"4",4]})",
         {TutorialStep::LEVEL_SELECT_TOWER_PLACE, TutorialStep::LEVEL_START_WAVE}},
        {R"({"CompletedSteps":7})", {}},
    };
    for (const auto& c : cases) {
        auto parsed = nlohmann::ordered_json::parse(c.stored);
        Core::State::RecordReader reader(parsed);
        TutorialController::State read;
        read.Read(reader);
        EXPECT_EQ(read.CompletedSteps, c.kept) << c.stored;
        // The reader must report a problem exactly when something was dropped. For the bare 7 this
        // works too: the JSON library gives a number the size 1, which differs from the 0 steps
        // kept.
        EXPECT_EQ(reader.FirstProblem().empty(), c.kept.size() == parsed["CompletedSteps"].size())
            << c.stored;
    }
}

} // namespace
