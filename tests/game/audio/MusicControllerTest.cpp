#include "audio/MusicController.h"
#include "configs/ConfigHolder.h"
#include "configs/LevelsConfig.h"
#include "configs/MapConfig.h"
#include "configs/WindowType.h"
#include "level/LevelController.h"
#include "ui/MusicButton.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"
#include "game/audio/SoundPoolProbe.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Core::Game::MusicController;
using Core::Game::ScenesController;

namespace {

constexpr float On = MusicController::MAX_MUSIC_VOLUME;
constexpr float OneStep = 2.0f / 60; // the fade's change in one tick at time scale 1

// What the music source gave out at the end of one tick.
struct Heard {
    std::string clip;
    float volume;
    bool playing;
    double time;
};

class MusicControllerTest : public testing::Test {
protected:
    MusicControllerTest() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level != Engine::LogLevel::Info) warnings.emplace_back(line);
        });
    }
    ~MusicControllerTest() override {
        Engine::Log::SetSink({});
        Engine::Time::SetTimeScale(1);
    }

    static Engine::AudioSource& Source() {
        return *Engine::Find("SceneMusic")->GetComponent<Engine::AudioSource>();
    }
    static Heard Now() {
        Engine::AudioSource& source = Source();
        return {source.GetClip() ? source.GetClip()->Path() : "", source.GetVolume(), source.IsPlaying(),
                source.GetTime()};
    }
    std::vector<Heard> Listen(int ticks) {
        std::vector<Heard> heard;
        for (int i = 0; i < ticks; ++i) {
            world->Tick();
            heard.push_back(Now());
        }
        return heard;
    }
    // The volumes tick by tick, for the failure messages: the fade as a listener would hear it.
    static std::string Volumes(const std::vector<Heard>& heard) {
        std::string text;
        for (const Heard& h : heard) {
            char item[48];
            std::snprintf(item, sizeof item, "%s%.3f%s", text.empty() ? "" : " ", h.volume,
                          h.clip == MusicController::GAMEPLAY_MUSIC_PATH ? "g" : "m");
            text += item;
        }
        return text;
    }
    static MusicController& Music() { return *MusicController::Instance; }
    // Plays the first level as a tap on the map does: one switch to the level scene.
    static void PlayFirstLevel() {
        Core::Game::LevelController::Instance->LoadLevel(
            Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
    }

    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    Engine::World* world = &game.Start();
    std::vector<std::string> warnings;
};

// Checks one cross-fade into `clip` in `heard`: the old sound falls to silence in about 0.2 s without
// rising, the new one starts from its beginning and climbs to the music volume in about 0.2 s, then stays.
void ExpectCrossFade(const std::vector<Heard>& heard, const std::string& clip, double clipTimeBefore) {
    size_t dip = 0;
    while (dip < heard.size() && heard[dip].volume >= On)
        ++dip;
    ASSERT_LT(dip, heard.size()) << "no fade";
    size_t start = dip;
    while (start < heard.size() && heard[start].time >= clipTimeBefore)
        ++start;
    ASSERT_LT(start, heard.size()) << "the track was never started again";
    size_t full = start;
    while (full < heard.size() && heard[full].volume < On)
        ++full;
    ASSERT_LT(full, heard.size()) << "the new track never reached the music volume";

    for (size_t i = dip; i < start; ++i) {
        EXPECT_TRUE(heard[i].playing) << "the old track plays on while it fades, tick " << i;
        if (i > dip) {
            EXPECT_LE(heard[i].volume, heard[i - 1].volume) << "tick " << i;
        }
    }
    EXPECT_LT(heard[dip].volume, On - OneStep / 2);
    const double fadeOut = static_cast<double>(start - dip) / 60;
    EXPECT_GE(fadeOut, 0.15);
    EXPECT_LE(fadeOut, 0.25);

    EXPECT_EQ(heard[start].clip, clip);
    EXPECT_TRUE(heard[start].playing);
    EXPECT_LT(heard[start].time, 0.05) << "the new track starts from its beginning";
    EXPECT_LE(heard[start].volume, 2 * OneStep) << "and comes in from silence";
    for (size_t i = start + 1; i <= full; ++i)
        EXPECT_GE(heard[i].volume, heard[i - 1].volume) << "tick " << i;
    const double fadeIn = static_cast<double>(full - start) / 60;
    EXPECT_GE(fadeIn, 0.15);
    EXPECT_LE(fadeIn, 0.25);
    for (size_t i = full; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].volume, heard[full].volume) << "tick " << i;
        EXPECT_EQ(heard[i].clip, clip);
    }
    EXPECT_LT(heard[full].volume, On + OneStep + 1e-4f) << "at most one step past the music volume";
}

TEST_F(MusicControllerTest, GoingToALevelFadesTheThemeOutAndTheGameplayTrackInFromItsStart) {
    Heard atStart = Now();
    EXPECT_EQ(atStart.clip, MusicController::DEFAULT_MUSIC_PATH);
    EXPECT_TRUE(atStart.playing);
    EXPECT_EQ(atStart.volume, On);
    EXPECT_TRUE(Source().GetLoop());

    world->Run(60);
    const double themeTime = Now().time;
    PlayFirstLevel();
    std::vector<Heard> heard = Listen(90);
    SCOPED_TRACE("volumes: " + Volumes(heard));
    ExpectCrossFade(heard, MusicController::GAMEPLAY_MUSIC_PATH, themeTime);
    for (const Heard& h : heard)
        if (h.clip == MusicController::DEFAULT_MUSIC_PATH) {
            EXPECT_GE(h.time, themeTime) << "the theme ran on";
        }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The map names each world's track: the first level of the second world fades into that world's.
TEST_F(MusicControllerTest, ALevelPlaysTheTrackOfItsWorld) {
    const auto map = Core::Configs::MapConfig::Load();
    ASSERT_GE(map.Worlds().size(), 2u);
    const auto& second = map.Worlds()[1];
    ASSERT_NE(second.music, map.Worlds()[0].music);
    const int firstOfSecond = static_cast<int>(map.Worlds()[0].levelSpots.size()) + 1;

    world->Run(60);
    const double themeTime = Now().time;
    Core::Game::LevelController::Instance->LoadLevel(
        Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(
            Core::Configs::LevelsConfig::GetLevelIdByLevelIndex(firstOfSecond)));
    std::vector<Heard> heard = Listen(90);
    SCOPED_TRACE("volumes: " + Volumes(heard));
    ExpectCrossFade(heard, second.music, themeTime);
}

// A restart sends GAME while the gameplay track already plays: it still dips and starts again, and a
// paused game holds the fade where it is.
TEST_F(MusicControllerTest, RestartingALevelRestartsTheSameTrackAndAPauseHoldsTheFade) {
    PlayFirstLevel();
    world->Run(120);
    ASSERT_EQ(Now().clip, MusicController::GAMEPLAY_MUSIC_PATH);
    const double trackTime = Now().time;
    ASSERT_GT(trackTime, 1.0);

    Core::Game::LevelController::Instance->ReloadLevel();
    std::vector<Heard> heard;
    while (heard.size() < 60 && (heard.empty() || heard.back().volume >= On))
        heard.push_back(Listen(1).back());
    ASSERT_LT(heard.back().volume, On);
    Engine::Time::SetTimeScale(0);
    std::vector<Heard> paused = Listen(30);
    for (const Heard& h : paused) {
        EXPECT_EQ(h.volume, heard.back().volume) << "a paused fade stands still";
        EXPECT_GT(h.time, trackTime) << "the old track plays on meanwhile";
    }
    Engine::Time::SetTimeScale(1);
    std::vector<Heard> resumed = Listen(60);
    SCOPED_TRACE("volumes: " + Volumes(heard) + " | paused | " + Volumes(resumed));
    heard.insert(heard.end(), resumed.begin(), resumed.end());
    ExpectCrossFade(heard, MusicController::GAMEPLAY_MUSIC_PATH, trackTime);
}

// Music off keeps the source running silently; a switch then only changes its clip, so turning music
// on plays the new scene's track at once and at full music volume.
TEST_F(MusicControllerTest, WithMusicOffASwitchOnlyChangesTheClipAndTurningItOnPlaysThatTrack) {
    EXPECT_FALSE(Music().SetVolume(false));
    EXPECT_FALSE(Music().GetSoundState());
    EXPECT_EQ(Engine::Prefs::GetString("MUSIC_STATE"), R"({"Volume":0.0})");
    EXPECT_EQ(Now().volume, 0);
    EXPECT_TRUE(Now().playing) << "muted, not stopped";

    PlayFirstLevel();
    for (const Heard& h : Listen(90))
        EXPECT_EQ(h.volume, 0);
    EXPECT_EQ(Now().clip, MusicController::GAMEPLAY_MUSIC_PATH);
    EXPECT_FALSE(Now().playing) << "nothing plays with music off";

    world->Run(30);
    EXPECT_TRUE(Music().SetVolume(true));
    EXPECT_EQ(Engine::Prefs::GetString("MUSIC_STATE"), R"({"Volume":0.4})");
    EXPECT_TRUE(Now().playing);
    EXPECT_LT(Now().time, 0.05);
    for (const Heard& h : Listen(30)) {
        EXPECT_EQ(h.volume, On) << "no fade";
        EXPECT_EQ(h.clip, MusicController::GAMEPLAY_MUSIC_PATH);
    }

    // Back on the map the theme fades in as usual.
    ScenesController::Instance->LoadMap();
    const double trackTime = Now().time;
    std::vector<Heard> heard = Listen(90);
    SCOPED_TRACE("volumes: " + Volumes(heard));
    ExpectCrossFade(heard, MusicController::DEFAULT_MUSIC_PATH, trackTime);
}

// The settings window's switch, its look per state, and the saved choice over a restart of the game.
TEST_F(MusicControllerTest, TheMusicButtonSwitchesMusicAndTheChoiceOutlivesARestart) {
    auto openButton = [this] {
        Core::Game::UI::WindowsController::Instance->ShowWindow(Core::Configs::WindowType::SETTINGS);
        world->Tick();
        return world->FindWithTag("UI")->GetComponentInChildren<Core::Game::UI::MusicButton>();
    };
    auto shown = [](Core::Game::UI::MusicButton* button) {
        return button->GetGameObject().GetComponent<Engine::Image>()->GetSprite().path;
    };

    Core::Game::UI::MusicButton* button = openButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(shown(button), button->activeSprite.path);
    button->GetGameObject().GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(Music().GetSoundState());
    EXPECT_EQ(shown(button), button->disabledSprite.path);
    EXPECT_NE(button->activeSprite.path, button->disabledSprite.path);
    EXPECT_EQ(Now().volume, 0);
    EXPECT_TRUE(SoundPoolProbe::IsPlaying("Sounds/tap")) << "sound effects are still on";

    game.Stop();
    world = &game.Start();
    EXPECT_FALSE(Music().GetSoundState());
    EXPECT_EQ(Now().clip, MusicController::DEFAULT_MUSIC_PATH);
    EXPECT_FALSE(Now().playing) << "a game started with music off plays none";
    button = openButton();
    EXPECT_EQ(shown(button), button->disabledSprite.path);
    button->GetGameObject().GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(Music().GetSoundState());
    EXPECT_EQ(shown(button), button->activeSprite.path);
    EXPECT_TRUE(Now().playing);
    EXPECT_EQ(Now().volume, On);

    // A stored setting that cannot be read is reported and the music stays on.
    game.Stop();
    Engine::Prefs::SetString("MUSIC_STATE", "{\"Volume\":");
    world = &game.Start();
    EXPECT_TRUE(Music().GetSoundState());
    EXPECT_TRUE(Now().playing);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("MUSIC_STATE"), std::string::npos) << warnings[0];
}

// A switch under way is taken over by the next one from the volume it has reached; two fades beside each
// other, one rising and one falling, would hold the music at a whisper for good.
TEST_F(MusicControllerTest, ASwitchDuringAFadeTakesItOver) {
    // With no level chosen the level scene starts the first one itself: a second switch two ticks later.
    ScenesController::Instance->LoadGame();
    std::vector<Heard> heard = Listen(90);
    SCOPED_TRACE("volumes: " + Volumes(heard));
    ExpectCrossFade(heard, MusicController::GAMEPLAY_MUSIC_PATH, 0.05);

    // Halfway up the gameplay track, the map's theme is asked for: down from there, then the theme.
    PlayFirstLevel();
    std::vector<Heard> rising;
    while (rising.size() < 60 &&
           (rising.size() < 2 || rising.back().clip != MusicController::GAMEPLAY_MUSIC_PATH ||
            rising.back().volume < On / 2))
        rising.push_back(Listen(1).back());
    ASSERT_LT(rising.back().volume, On);
    const float reached = rising.back().volume;
    ScenesController::Instance->LoadMap();
    std::vector<Heard> after = Listen(90);
    SCOPED_TRACE("then: " + Volumes(after));
    for (size_t i = 1; i < after.size() && after[i].clip == MusicController::GAMEPLAY_MUSIC_PATH; ++i)
        EXPECT_LE(after[i].volume, after[i - 1].volume) << "tick " << i;
    EXPECT_LE(after.front().volume, reached + OneStep);
    EXPECT_EQ(after.back().clip, MusicController::DEFAULT_MUSIC_PATH);
    EXPECT_GE(after.back().volume, On);
}

// Whichever half of the cross-fade the switch lands in, the fade under way never raises the volume again,
// and the new scene's track is in place for when music comes back.
TEST_F(MusicControllerTest, MusicSwitchedOffDuringACrossFadeStaysSilent) {
    for (const bool inFadeIn : {false, true}) {
        SCOPED_TRACE(inFadeIn ? "while the gameplay track rises" : "while the theme falls");
        PlayFirstLevel();
        std::vector<Heard> before;
        auto reached = [&] {
            const Heard& h = before.back();
            return inFadeIn ? h.clip == MusicController::GAMEPLAY_MUSIC_PATH && h.volume > OneStep
                            : h.volume < On - OneStep;
        };
        while (before.size() < 60 && (before.empty() || !reached()))
            before.push_back(Listen(1).back());
        ASSERT_LT(before.back().volume, On) << Volumes(before);
        Music().SetVolume(false);
        for (const Heard& h : Listen(60))
            EXPECT_EQ(h.volume, 0);
        EXPECT_EQ(Now().clip, MusicController::GAMEPLAY_MUSIC_PATH);
        Music().SetVolume(true);
        EXPECT_TRUE(Now().playing);
        EXPECT_EQ(Now().volume, On);
        ScenesController::Instance->LoadMap();
        Listen(90);
    }
}

// The fade routine's error is caught where it is raised: one line, and the theme goes on as it was.
TEST_F(MusicControllerTest, ASceneWithoutATrackIsNamedAndTheMusicPlaysOn) {
    Music().OnSceneChanged(Core::Configs::SceneType::LOADING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cant find music for scene LOADING"), std::string::npos) << warnings[0];
    for (const Heard& h : Listen(30)) {
        EXPECT_EQ(h.volume, On);
        EXPECT_EQ(h.clip, MusicController::DEFAULT_MUSIC_PATH);
    }
}

} // namespace
