/*
 * Checks the level's HUD by what it shows: the start-wave and speed buttons, the coin, crystal and
 * life counters with their stars, and the absent cheat panel. Setup loads the level and then
 * listens for pause events; the tests press buttons or fire events and read texts, colours and
 * active flags of objects found by name. Whether a wave has ended is read from the list of
 * completed waves, which grows while the tests step the game.
 */
#include "game/level/LevelFixture.h"

#include "ui/hud/PlayPauseButton.h"
#include "ui/hud/SpeedupButton.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <string>
#include <vector>

namespace {

using Core::Events::EventManager;
using nlohmann::json;

// The level scene with its HUD, on a level of two waves of one imp each: a wave completes as soon as its
// one enemy is out.
class LevelHudTest : public LevelFixture {
protected:
    // Two equal waves give the tests one that has a successor and one that is last. Pause events
    // are recorded only from after the load.
    void SetUp() override {
        Load(MakeLevel(json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}},
                                    {{"isQueue", true}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}}})));
        EventManager::Subscribe(this,
                                Core::Events::Action<Core::Events::SetPause>(&LevelHudTest::OnPause, this));
    }

    static Engine::GameObject& Hud(const char* name) {
        Engine::GameObject* object = Engine::Find(name);
        // A missing object ends the test with its name in the message instead of passing on a null
        // pointer.
        if (!object) throw std::runtime_error(std::string("no HUD object ") + name);
        return *object;
    }
    static std::string TextOf(const char* name) {
        return Hud(name).GetComponentInChildren<Engine::Text>()->GetText();
    }
    // Waits for the list to grow beyond its present length, so an earlier wave isn't mistaken for
    // this one. The 3600 steps are a limit that turns a stuck wave into a failure instead of an
    // endless loop.
    void StepUntilWaveCompletes() {
        const size_t seen = completeWaves.size();
        for (int i = 0; i < 3600 && completeWaves.size() == seen; ++i)
            Step();
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_GT(completeWaves.size(), seen) << "the wave never completed";
    }
    void OnPause(const Core::Events::SetPause& e) { pauses.push_back(e.IsPause); }

    std::vector<bool> pauses;
};

TEST_F(LevelHudTest, TheStartWaveButtonHidesDuringEachWaveAndStaysHiddenAfterTheLast) {
    // Found while active; it is the same object whenever it is hidden.
    Engine::GameObject& button = Hud("PlayPauseButton");
    auto* glow = button.GetComponentInChildren<Engine::Image>();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(TextOf("WavesDescription"), "Wave 1 / 2");
    Step(30);
    EXPECT_LT(glow->GetColor().a, 1.0f) << "the glow fades while the button waits";

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(Level().IsWaveStarted());
    // The press must not leave the glow half faded: its opacity goes back to full while the button
    // is hidden.
    EXPECT_EQ(glow->GetColor().a, 1.0f) << "the glow stops at full colour";
    StepUntilWaveCompletes();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(button.GetComponent<TD::Game::UI::PlayPauseButton>()->IsPlaying());

    button.GetComponent<Engine::Button>()->Press();
    // The number moves on when the second wave is started; before the first one the label already
    // read 1.
    EXPECT_EQ(TextOf("WavesDescription"), "Wave 2 / 2");
    StepUntilWaveCompletes();
    EXPECT_TRUE(completeWaves.back().isLast);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(LevelHudTest, SpeedUpGivesSixSilentlyAndThePressBackGivesOneWithResume) {
    Engine::GameObject& button = Hud("SpeedupButton");
    auto* image = button.GetComponent<Engine::Image>();
    // Drops whatever came in earlier, so the list shows only what the two presses cause.
    pauses.clear();

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 6.0f);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(image->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1));

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
    // Exactly one event, and it says "not paused"; speeding up before it sent none.
    EXPECT_EQ(pauses, std::vector<bool>{false});
    EXPECT_EQ(image->GetColor(), Engine::Color::White());
}

TEST_F(LevelHudTest, TheValuesFollowTheirEventsAndTheStarsTheStarIndex) {
    EXPECT_EQ(TextOf("CoinsWidget"), "100");
    EXPECT_EQ(TextOf("LivesWidget"),
              std::to_string(Core::Configs::ConfigHolder::Instance->LevelLivesConfig().TotalLives()));
    // Fired directly, with no change to the real balance or lives: the widgets have to show the
    // value the event carries.
    EventManager::Fire(Core::Events::LevelBalanceChange(37));
    EventManager::Fire(Core::Events::BalanceChange(Core::Game::PriceInfo(0, 12)));
    // 60 lives left, with 1 as the star index.
    EventManager::Fire(Core::Events::LevelLivesChange(60, 1));
    EXPECT_EQ(TextOf("CoinsWidget"), "37");
    EXPECT_EQ(TextOf("CrystalsWidget"), "12");
    EXPECT_EQ(TextOf("LivesWidget"), "60");

    std::vector<bool> shown;
    const Engine::Transform& lives = Hud("LivesWidget").GetTransform();
    // The widget has other children too, so stars are picked by name; their order among the
    // children gives their index.
    for (size_t i = 0; i < lives.ChildCount(); ++i)
        if (Engine::GameObject& child = lives.GetChild(i).GetGameObject(); child.GetName() == "Star")
            shown.push_back(child.ActiveSelf());
    // The star index counts from zero: with 1, the stars at 0 and 1 are lit and the third is off.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
}

// The test runs no step of its own after the setup, so the panel has to be gone by the time the
// level is loaded.
TEST_F(LevelHudTest, TheCheatPanelIsGoneOnTheFirstFrame) { EXPECT_EQ(Engine::Find("CheatPanel"), nullptr); }

} // namespace
