/*
 * Plays a two-wave level through fed key events and checks that they have the effects of the HUD
 * buttons and windows. Each test drives the loaded scene by stepping ticks, then reads the time
 * scale, the window stack, the coins or the recorded pause events. A key takes two ticks, so a
 * check sees the game after the release. Focus, fullscreen and the input belong to the application
 * and not to the scene, so the fixture puts focus and fullscreen back when it goes.
 */
#include "game/level/LevelFixture.h"

#include "audio/MusicController.h"
#include "economy/LevelBalanceController.h"
#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"
#include "ui/WindowsController.h"
#include "windows/GamePauseWindow.h"
#include "windows/SettingsWindow.h"

#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/Prefs.h"

#include <string>
#include <vector>

namespace {

using Core::Configs::WindowType;
using nlohmann::json;

// A level of two waves of one imp each, played from the keyboard.
class HotkeysTest : public LevelFixture {
protected:
    void SetUp() override {
        Load(MakeLevel(json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}},
                                    {{"isQueue", true}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}}})));
        // Subscribed only after the level has loaded, so pause events fired during the load are
        // not recorded.
        Core::Events::EventManager::Subscribe(
            this, Core::Events::Action<Core::Events::SetPause>(&HotkeysTest::OnPause, this));
    }
    ~HotkeysTest() override {
        // Application state outlives the test. An assertion that stops a test while it is
        // unfocused or fullscreen would otherwise carry that state into the next one.
        Engine::Application::SetFocused(true);
        Engine::Application::SetFullscreen(false);
    }
    // Pressed on one tick and released on the next, as the script's `key` does.
    void Key(const char* name) {
        // The release matters as much as the press: tests send F or Escape twice in a row, and the
        // second must count as a new press and not as a key still held.
        Engine::Input::FeedKeyDown(name);
        Step();
        Engine::Input::FeedKeyUp(name);
        Step();
    }
    static Core::Game::UI::WindowsController& Windows() {
        return *Core::Game::UI::WindowsController::Instance;
    }
    template <class W> static bool IsOnTop() {
        // With no window open this is false. A window of a class derived from W counts as well.
        return Windows().TopWindow() && dynamic_cast<W*>(Windows().TopWindow()) != nullptr;
    }
    static int Coins() { return Core::Game::LevelBalanceController::Instance->Coins(); }
    void OnPause(const Core::Events::SetPause& e) { pauses.push_back(e.IsPause); }

    std::vector<bool> pauses;
};

// The time scale tells the states apart: 1 is normal, 6 sped up and 0 paused. Here it runs 1, 6,
// 1, then 0 under the pause window, where F must leave it, and 1 again after P.
TEST_F(HotkeysTest, TheKeysDoWhatTheHudButtonsDo) {
    Key("Space");
    EXPECT_TRUE(Level().IsWaveStarted());
    EXPECT_FALSE(Engine::Find("PlayPauseButton")) << "hidden as by its own press";
    Key("F");
    EXPECT_EQ(Engine::Time::GetTimeScale(), 6.0f);
    Key("F");
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);

    Key("Escape");
    EXPECT_TRUE(Windows().HasAnyOpenedWindow());
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f);
    Key("F");
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "under a window only the way back works";
    Key("P");
    EXPECT_FALSE(Windows().HasAnyOpenedWindow()) << "P leaves the pause window as its resume button does";
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}

TEST_F(HotkeysTest, NumberKeysBuyAtTheOpenPlaceAndUAndSUpgradeAndSellTheOpenTower) {
    auto places = Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>();
    // A fixed purse makes the price check below exact, and shows that the first press of 1 fails
    // for want of an open place, not of coins.
    Core::Game::LevelBalanceController::Instance->SetCoins(500);
    Key("1");
    EXPECT_EQ(Core::Game::TowerController::Instance->TowerCount(), 0u) << "no place is open";
    places[0]->Click();
    Key("1");
    TD::Game::Tower* tower = places[0]->TowerGo();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->TowerType(), places[0]->buyButtonsDict[0].first) << "the first kind of the menu";
    EXPECT_EQ(Coins(), 500 - tower->TowerInfo().Price());

    auto& menu = *tower->GetGameObject().GetComponent<TD::Game::LevelTowerBuildMenu>();
    // An upgrade has to be earned by kills, so they are credited straight to the tower until its
    // next tier is ready; no enemy needs to die.
    while (!tower->UpgradeSettings().UpgradeIsReady())
        Core::Game::TowerController::Instance->IncKillByTower(*tower);
    menu.Click();
    const int beforeUpgrade = Coins();
    Key("U");
    EXPECT_EQ(tower->UpgradeSettings().CurUpgradeTier(), 1);
    EXPECT_LT(Coins(), beforeUpgrade);
    menu.Click();
    Key("S");
    EXPECT_EQ(places[0]->TowerGo(), nullptr);
    EXPECT_EQ(Core::Game::TowerController::Instance->TowerCount(), 0u);
}

// Escape first opens the pause window, and each later press undoes just one layer: the reset
// question, then the settings, then the pause window.
TEST_F(HotkeysTest, EscapeLeavesTheTopWindowFirst) {
    Key("Escape");
    Windows().ShowWindow(WindowType::SETTINGS);
    Step();
    EXPECT_TRUE(IsOnTop<TD::Game::UI::SettingsWindow>());
    auto* settings = Engine::FindWithTag("UI")->GetComponentInChildren<TD::Game::UI::SettingsWindow>();
    settings->resetButton->GetGameObject().GetComponent<Engine::Button>()->Press();
    // The test stops here if the question is not up, since the next Escape would then close a
    // different layer and the later checks would mislead.
    ASSERT_TRUE(settings->resetConfirmation->ActiveSelf());
    Key("Escape");
    EXPECT_FALSE(settings->resetConfirmation->ActiveSelf()) << "back from the question";
    Key("Escape");
    EXPECT_TRUE(IsOnTop<TD::Game::UI::GamePauseWindow>())
        << "the settings closed over the still open pause window";
    Key("Escape");
    EXPECT_FALSE(Windows().HasAnyOpenedWindow());
}

TEST_F(HotkeysTest, F11SwitchesTheWholeScreenAndKeepsTheChoice) {
    Key("F11");
    EXPECT_TRUE(Engine::Application::IsFullscreen());
    EXPECT_EQ(Engine::Prefs::GetString("FULLSCREEN"), "1");
    Key("F11");
    EXPECT_FALSE(Engine::Application::IsFullscreen());
    EXPECT_EQ(Engine::Prefs::GetString("FULLSCREEN"), "0");
}

// As a phone game does: away from the game it stands still and silent, and back it goes on as it was.
TEST_F(HotkeysTest, LosingTheFocusPausesAndSilencesTheGameUntilItComesBack) {
    Engine::AudioSource& music = *Engine::Find("SceneMusic")->GetComponent<Engine::AudioSource>();
    Key("F");
    // Drops what was recorded so far, so that the list holds only what the change of focus fires.
    pauses.clear();
    Engine::Application::SetFocused(false);
    Step();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_FALSE(music.IsPlaying());
    // Staying away for 30 more ticks must not fire the pause again; the count is still one.
    Step(30);
    EXPECT_EQ(pauses.size(), 1u);
    Engine::Application::SetFocused(true);
    Step();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 6.0f) << "sped up again";
    EXPECT_TRUE(music.IsPlaying());

    // Coming back restores the state from before the loss of focus, and here that was a pause, so
    // the scale stays 0.
    Key("Escape");
    Engine::Application::SetFocused(false);
    Step();
    Engine::Application::SetFocused(true);
    Step();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f) << "the pause window still holds the game";
}

} // namespace
