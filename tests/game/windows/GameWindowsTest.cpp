/*
 * Opens the game's own windows in a running game, works their buttons and checks both what they
 * show and what they change elsewhere: time scale, balance, selected boosters, failure reports,
 * sound and saved state. A case usually loads a level, shows a window through WindowsController,
 * fetches it from the "UI" canvas by its component type and presses its widgets. The time scale is
 * shared engine state, so a case that ends paused sets it back to 1 itself.
 */
#include "audio/SoundController.h"
#include "boosters/BoostersController.h"
#include "economy/BalanceController.h"
#include "economy/LevelsProgressController.h"
#include "hud/CrystalsWidget.h"
#include "level/LevelController.h"
#include "ui/SoundButton.h"
#include "ui/WindowsController.h"
#include "windows/GamePauseWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StartLevelWindow.h"
#include "windows/WinWindow.h"

#include "engine/Analytics.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

#include "game/audio/SoundPoolProbe.h"
#include "game/level/LevelFixture.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Core::Configs::BoosterType;
using Core::Configs::WindowType;
using Core::Game::UI::WindowsController;

namespace {

class GameWindowsTest : public LevelFixture {
protected:
    // The folder belongs to the base fixture, so it exists by now. The destructor shuts analytics
    // down before the base, and the folder with it, is destroyed.
    GameWindowsTest() { Engine::Analytics::Init(folder.Path()); }
    ~GameWindowsTest() override { Engine::Analytics::Shutdown(); }

    // Lines of the analytics outbox that report a failed level.
    int FailReports() const {
        // The whole file is read again on each call, so the count adds up over a test: 1 after the
        // first reported play, 2 after the second. An outbox that cannot be opened counts as 0.
        std::ifstream in(Engine::Analytics::OutboxFile());
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(R"("event":"fail_lvl")") != std::string::npos) ++count;
        return count;
    }

    static const LevelInfo& Shipped(const char* id) {
        return Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(id);
    }
    // Searches by component type, so no template name is needed; the result is null when the
    // canvas holds no W. Close one window of a type before opening the next, or the search may
    // return the old one.
    template <class W> W* Open() const { return game.world->FindWithTag("UI")->GetComponentInChildren<W>(); }
    static WindowsController& Windows() { return *WindowsController::Instance; }
    // A finger on the button, so the button's own press handling runs as it does in play.
    static void Press(Core::Game::UI::CustomButton& button) {
        button.GetGameObject().GetComponent<Engine::Button>()->Press();
    }
};

TEST_F(GameWindowsTest, StarsGrowOneByOneAfterAPauseAndOnlyUpToTheStarIndex) {
    Load(Shipped("000"));
    // The index counts from zero: 2 stands for all three stars, 0 for the first alone.
    for (int32_t starIndex : {2, 0}) {
        SCOPED_TRACE(starIndex);
        Windows().ShowWindow(Core::Game::UI::WinWindowArguments{starIndex});
        auto* window = Open<TD::Game::UI::WinWindow>();
        ASSERT_NE(window, nullptr);
        const int64_t shown = game.world->TickCount();
        // -1 means the star has not grown yet. Only the first tick with a scale above 0 is stored,
        // so later growth does not overwrite it.
        std::vector<int64_t> firstGrowth(3, -1);
        // 120 ticks are two seconds, twice the time the last star needs, so a star that should
        // stay hidden has ample time to give itself away.
        for (int i = 0; i < 120; ++i) {
            Step();
            for (size_t s = 0; s < 3; ++s)
                if (firstGrowth[s] < 0 && window->stars[s]->GetTransform().GetLocalScale().x > 0)
                    firstGrowth[s] = game.world->TickCount() - shown;
        }
        // 0.5 s, then one star every 0.25 s: ticks 30, 45, 60 at 60 ticks a second.
        const std::vector<int64_t> expected =
            starIndex == 2 ? std::vector<int64_t>{30, 45, 60} : std::vector<int64_t>{30, -1, -1};
        // A growing star may be a tick early or late, but one expected at -1 has a tolerance of 0:
        // it must not have grown at all.
        for (size_t s = 0; s < 3; ++s)
            EXPECT_NEAR(static_cast<double>(firstGrowth[s]), static_cast<double>(expected[s]),
                        expected[s] < 0 ? 0 : 1)
                << "star " << s;
        EXPECT_EQ(window->crystalsCount->GetText(), std::to_string(Shipped("000").Reward().HardCurrency));
        // Closed and stepped so that the next round's Open finds the new window and not this one.
        Windows().CloseWindow(WindowType::WIN_WINDOW);
        Step();
    }
}

TEST_F(GameWindowsTest, TheNextLevelButtonHidesOnceEveryLevelIsCompletedAlsoOnAReplay) {
    auto& progress = *Core::Game::LevelsProgressController::Instance;
    Load(Shipped("000"));
    progress.CompleteLevel("000", 2);
    // Only "000" is completed here, so there is still a level to go on to and the button stays.
    Windows().ShowWindow(Core::Game::UI::WinWindowArguments{2});
    EXPECT_TRUE(Open<TD::Game::UI::WinWindow>()->nextLevelButton->GetGameObject().ActiveSelf());
    Windows().CloseWindow(WindowType::WIN_WINDOW);
    Step();

    for (const std::string& id : Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds())
        progress.CompleteLevel(id, 2);
    // Completes "000" once more, as a replay would. The loaded level is still the first one, which
    // does have a successor, so the button must depend on whether any level is left uncompleted.
    progress.CompleteLevel("000", 2);
    Windows().ShowWindow(Core::Game::UI::WinWindowArguments{2}); // an earlier level replayed and won
    EXPECT_FALSE(Open<TD::Game::UI::WinWindow>()->nextLevelButton->GetGameObject().ActiveSelf());
}

// Victory on the campaign's last level, every level done, says the campaign is complete; nowhere else.
TEST_F(GameWindowsTest, WinningTheLastLevelSaysTheCampaignIsComplete) {
    auto& progress = *Core::Game::LevelsProgressController::Instance;
    const auto& ids = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds();
    for (const std::string& id : ids)
        progress.CompleteLevel(id, 2);
    // The first level serves as the contrast: every level is completed in both rounds, so only the
    // loaded level's place in the list can make the difference.
    for (const std::string& id : {ids.front(), ids.back()}) {
        SCOPED_TRACE(id);
        Load(Shipped(id.c_str()));
        Windows().ShowWindow(Core::Game::UI::WinWindowArguments{2});
        EXPECT_EQ(Open<TD::Game::UI::WinWindow>()->campaignComplete->ActiveSelf(), id == ids.back());
        Windows().CloseWindow(WindowType::WIN_WINDOW);
        Step();
    }
}

// The start-level window shows the player's crystals, and what buying a booster leaves of them.
TEST_F(GameWindowsTest, TheStartWindowShowsTheCrystalsLeft) {
    auto& balance = *Core::Game::BalanceController::Instance;
    balance.AddBalance(Core::Configs::PriceInfo(0, 100));
    Windows().ShowWindow(Core::Game::UI::StartLevelWindowArguments{Shipped("001"), true});
    auto* window = Open<TD::Game::UI::StartLevelWindow>();
    Step();
    // A reference to the label's text component, so the check after the purchase reads the same
    // label again. The expected value is also fetched anew, since the balance has dropped by then.
    const Engine::Text& shown =
        *window->GetGameObject().GetComponentInChildren<TD::Game::UI::CrystalsWidget>()->valueText;
    EXPECT_EQ(shown.GetText(), std::to_string(balance.Balance().HardCurrency));
    // No tick follows before the check, so the label has to change with the balance at once.
    window->powerUpsButtons[0]->OnPointerClick();
    EXPECT_EQ(shown.GetText(), std::to_string(balance.Balance().HardCurrency));
}

TEST_F(GameWindowsTest, PauseHomeAndRestartReportTheFailedLevelOnceWithTheirTimeScale) {
    Load(Shipped("000"));
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0);
    // Home has three effects within the press: the window closes, time runs again and one failure
    // is written to the outbox.
    Press(*Open<TD::Game::UI::GamePauseWindow>()->homeButton);
    EXPECT_FALSE(Windows().HasAnyOpenedWindow());
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1);
    EXPECT_EQ(FailReports(), 1);

    // Loading again begins a new play, which may be reported in its own right.
    Load(Shipped("000"));
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    Press(*Open<TD::Game::UI::GamePauseWindow>()->restartButton);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0) << "until the reloaded level starts";
    // One report from home and one from restart; a button that reported twice would push the total
    // above 2.
    EXPECT_EQ(FailReports(), 2);
    // Restart leaves the scale at 0 and no further ticks run here, so it is put back by hand for
    // the tests that follow.
    Engine::Time::SetTimeScale(1);
}

TEST_F(GameWindowsTest, APlayOnceWonIsNotReportedFailedWhenLeftBeforeTheWinWindow) {
    using nlohmann::json;
    // One wave with a single enemy, so killing that enemy is enough to win the level.
    Load(MakeLevel(json::array({{{"isQueue", false}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}}})));
    Level().StartWave();
    Step();
    ASSERT_EQ(Enemies().ActiveEnemies().size(), 1u);
    Enemies().ActiveEnemies()[0]->TryKill(1000, Core::Configs::AttackType::BOMB);
    // Also stops if the wave ends without a recorded finish; the assertion below then fails
    // instead of the loop going on.
    while (finishedTicks.empty() && Level().IsWaveStarted())
        Step();
    ASSERT_EQ(finishedTicks.size(), 1u);

    // Within the 1.5 s before the win window: pause, then home.
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    Press(*Open<TD::Game::UI::GamePauseWindow>()->homeButton);
    EXPECT_EQ(FailReports(), 0);

    // The won play must silence only itself: the count goes from 0 to 1 for this one.
    Load(Shipped("000"));
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    Press(*Open<TD::Game::UI::GamePauseWindow>()->homeButton);
    EXPECT_EQ(FailReports(), 1) << "the next play is reported again";
}

TEST_F(GameWindowsTest, SettingsOverThePauseWindowKeepItPausedAndOpen) {
    Load(Shipped("000"));
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    // Without this check a tap already sounding would make the one after the press pass by
    // accident.
    ASSERT_FALSE(SoundPoolProbe::IsPlaying("Sounds/tap"));
    Press(*Open<TD::Game::UI::GamePauseWindow>()->settingsButton);
    EXPECT_TRUE(SoundPoolProbe::IsPlaying("Sounds/tap")) << "a window's button taps";
    auto* settings = Open<TD::Game::UI::SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    Press(*settings->closeButton);
    EXPECT_TRUE(Windows().HasAnyOpenedWindow());
    EXPECT_NE(Open<TD::Game::UI::GamePauseWindow>(), nullptr);
    // Closing the settings must not set time running, because the pause window beneath is still
    // open.
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0);
    Engine::Time::SetTimeScale(1);
}

TEST_F(GameWindowsTest, ClosingTheStartWindowRefundsAndUndoesOnlyWhatWasBoughtInIt) {
    auto& balance = *Core::Game::BalanceController::Instance;
    auto& boosters = *Core::Game::BoostersController::Instance;
    // Enough crystals for the boosters bought below, whatever the game starts with.
    balance.AddBalance(Core::Configs::PriceInfo(0, 100));
    ASSERT_TRUE(boosters.TrySelectBooster(BoosterType::FROST)); // bought for an earlier level, not used
    // Taken after FROST is paid for, so its price is no part of the sums below and a refund of it
    // would show up as a surplus.
    const auto before = balance.Balance();

    Windows().ShowWindow(Core::Game::UI::StartLevelWindowArguments{Shipped("001"), true});
    auto* window = Open<TD::Game::UI::StartLevelWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->levelText->GetText(), "Level 2");
    ASSERT_EQ(window->powerUpsButtons.size(), 4u);
    TD::Game::UI::PowerUpView& bomb = *window->powerUpsButtons[0];
    ASSERT_EQ(bomb.boosterType, BoosterType::BOMB);
    bomb.OnPointerClick();
    bomb.OnPointerClick(); // a bought offer charges nothing more
    // Two clicks but one charge: 50, not 100.
    EXPECT_EQ(window->SpendedCoins(), 50);
    EXPECT_EQ(balance.Balance(), before - Core::Configs::PriceInfo(0, 50));
    EXPECT_TRUE(boosters.HasActiveBooster(BoosterType::BOMB));

    Press(*window->closeButton);
    // No tick has passed since the first press, so the window is still open and takes this one
    // too. A second refund would leave the balance at 50 above its earlier value.
    Press(*window->closeButton); // a second tap while it closes gives nothing more
    EXPECT_EQ(balance.Balance(), before);
    EXPECT_FALSE(boosters.HasActiveBooster(BoosterType::BOMB)) << "refunded, so not kept for free";
    EXPECT_TRUE(boosters.HasActiveBooster(BoosterType::FROST));
    EXPECT_TRUE(Windows().HasAnyOpenedWindow()) << "it closes 0.07 s later";
    // At 60 ticks a second 0.07 s is 4.2 ticks, so the fifth step is the first one past the delay.
    Step(5);
    EXPECT_FALSE(Windows().HasAnyOpenedWindow());

    Windows().ShowWindow(Core::Game::UI::StartLevelWindowArguments{Shipped("001"), false});
    // Fetched again, because the earlier pointer belonged to the window that has just closed.
    window = Open<TD::Game::UI::StartLevelWindow>();
    EXPECT_FALSE(window->closeButton->GetGameObject().ActiveSelf());
    window->powerUpsButtons[0]->OnPointerClick();
    Press(*window->playButton);
    // Play keeps the purchase. The earlier balance still serves as the base because the refund
    // restored it exactly, so one new purchase leaves it 50 lower.
    EXPECT_EQ(balance.Balance(), before - Core::Configs::PriceInfo(0, 50));
    EXPECT_TRUE(boosters.HasActiveBooster(BoosterType::BOMB));
}

TEST_F(GameWindowsTest, AnOfferOfABoosterStillSelectedShowsBoughtAndChargesNothing) {
    auto& balance = *Core::Game::BalanceController::Instance;
    balance.AddBalance(Core::Configs::PriceInfo(0, 100));
    // Bought for a level left through the pause window, so still selected.
    ASSERT_TRUE(Core::Game::BoostersController::Instance->TrySelectBooster(BoosterType::BOMB));
    // The price of BOMB is already taken off here, so any later change would come from the window.
    const auto before = balance.Balance();

    Windows().ShowWindow(Core::Game::UI::StartLevelWindowArguments{Shipped("001"), true});
    auto* window = Open<TD::Game::UI::StartLevelWindow>();
    ASSERT_NE(window, nullptr);
    TD::Game::UI::PowerUpView& bomb = *window->powerUpsButtons[0];
    ASSERT_EQ(bomb.boosterType, BoosterType::BOMB);
    // Nothing has been clicked yet: the offer takes its bought look from the selection made before
    // the window opened.
    EXPECT_TRUE(bomb.IsSelected());
    EXPECT_TRUE(bomb.checkMark->ActiveSelf());
    EXPECT_FALSE(bomb.pricePanel->ActiveSelf());
    EXPECT_FALSE(bomb.lockImage->ActiveSelf());
    EXPECT_TRUE(window->powerUpsButtons[1]->pricePanel->ActiveSelf()) << "the frost offer is still for sale";
    bomb.OnPointerClick();
    EXPECT_EQ(balance.Balance(), before);
    // Counts only what this window charged, which is why closing it has nothing to refund.
    EXPECT_EQ(window->SpendedCoins(), 0);

    Press(*window->closeButton);
    EXPECT_EQ(balance.Balance(), before) << "nothing bought here, nothing given back";
    EXPECT_TRUE(Core::Game::BoostersController::Instance->HasActiveBooster(BoosterType::BOMB));
}

TEST_F(GameWindowsTest, TheSettingsSoundSwitchTurnsEffectsOffAndShowsIt) {
    Windows().ShowWindow(WindowType::SETTINGS);
    auto* sound = Open<Core::Game::UI::SoundButton>();
    ASSERT_NE(sound, nullptr);
    Step();
    // Looks the sprite up on every call, since the press replaces it; a path stored once would
    // never change.
    auto shown = [sound] { return sound->GetGameObject().GetComponent<Engine::Image>()->GetSprite().path; };
    EXPECT_EQ(shown(), "Art/UI/round_button.svg");
    Press(*sound);
    EXPECT_FALSE(Core::Game::SoundController::Instance->GetSoundState());
    EXPECT_EQ(shown(), "Art/UI/round_button_off.svg");
}

TEST_F(GameWindowsTest, TheResetOfProgressAsksFirstAndThenErasesEverything) {
    Windows().ShowWindow(WindowType::SETTINGS);
    auto* settings = Open<TD::Game::UI::SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->resetConfirmation->ActiveSelf());
    Press(*settings->resetButton);
    EXPECT_TRUE(settings->resetConfirmation->ActiveSelf());
    Press(*settings->cancelResetButton);
    EXPECT_FALSE(settings->resetConfirmation->ActiveSelf());
    // Neither the first press nor the cancel may touch the saved state; only the confirm button
    // erases it.
    EXPECT_TRUE(Engine::Prefs::HasKey("LEVELS_STATE"));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    Press(*settings->resetButton);
    Press(*settings->confirmResetButton);
    EXPECT_FALSE(Engine::Prefs::HasKey("LEVELS_STATE"));
    EXPECT_FALSE(Engine::Prefs::HasKey("BALANCE_STATE"));
    // The keys being gone from memory is not enough: the file must be empty too, or the next start
    // would read the old progress back.
    EXPECT_EQ(TempFolder::Read(Engine::Prefs::File()), "{}");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

} // namespace
