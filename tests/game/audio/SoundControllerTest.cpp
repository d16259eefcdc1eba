/*
 * Drives the sound controller inside a started test game and reads the outcome from the pool of
 * audio sources. Time moves only when a test ticks the world, so clip ends and delayed hits are
 * checked by running a counted number of ticks. The probe lists what each source plays in pool
 * order, which lets a test tell a reused source from a new one. Log lines above info level are
 * gathered in a list, and the sound choice goes to a prefs file in a temp folder, where a second
 * start of the same game finds it.
 */
#include "audio/SoundController.h"
#include "configs/ConfigHolder.h"
#include "configs/SoundsConfig.h"
#include "ui/ScenesController.h"
#include "ui/SoundButton.h"

#include "engine/AudioClip.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"
#include "game/audio/SoundPoolProbe.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Core::Configs::AudioClipType;
using Core::Game::SoundController;
using testing::ElementsAre;

namespace {

class HitHost final : public Engine::Component {};

// Member order matters: the game takes its prefs path from the folder, so the folder must be built
// first, and it is destroyed after the game.
class SoundControllerTest : public testing::Test {
protected:
    SoundControllerTest() {
        // The sink is set before the game starts, so warnings from the start itself are gathered
        // too.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level != Engine::LogLevel::Info) warnings.emplace_back(line);
        });
        world = &game.Start();
    }
    // The sink holds a pointer to this fixture. It is cleared in the destructor body, before the
    // members go, so nothing logged while the game is torn down can reach the destroyed list.
    ~SoundControllerTest() override { Engine::Log::SetSink({}); }

    static SoundController& Sounds() { return *SoundController::Instance; }
    // Ticks until a clip started now has played to its end.
    void RunPast(const char* clip) {
        // Sixty ticks make a second. A clip of 0.25 s gives 15 ticks, and the two extra take the
        // run past its end.
        world->Run(static_cast<int64_t>(std::ceil(Engine::AudioClip::Load(clip)->Length() * 60)) + 2);
    }

    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    Engine::World* world = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(SoundControllerTest, OverlappingEffectsTakeTheirOwnSourcesAndAFinishedOneIsReused) {
    Sounds().PlayClick();
    Sounds().Play(AudioClipType::LOSE, 1.5f);
    Sounds().Play(AudioClipType::OPEN_BUILD_MENU, 0.7f);
    EXPECT_THAT(SoundPoolProbe::Playing(),
                ElementsAre("Sounds/tap", "Sounds/lose", "Sounds/open_build_menu"));
    std::vector<Engine::AudioSource*> sources = SoundPoolProbe::Sources();
    EXPECT_EQ(sources[1]->GetVolume(), 1.0f) << "a source plays louder effects at full volume";
    EXPECT_EQ(sources[2]->GetVolume(), 0.7f);

    // The pool is kept across a switch of scenes, so a sound started before it plays on. (The map
    // plays nothing of its own on arrival, unlike a level.)
    Core::Game::ScenesController::Instance->LoadMap();
    // Only the tap may end in this run, so the other two clips have to be longer than it.
    RunPast("Sounds/tap");
    EXPECT_THAT(SoundPoolProbe::Playing(), ElementsAre("", "Sounds/lose", "Sounds/open_build_menu"));

    Sounds().Play(AudioClipType::WIN1, 1);
    // The pointers are compared, so both a new source and a changed order would fail here.
    EXPECT_EQ(SoundPoolProbe::Sources(), sources) << "the finished first source is taken again";
    EXPECT_THAT(SoundPoolProbe::Playing(),
                ElementsAre("Sounds/win1", "Sounds/lose", "Sounds/open_build_menu"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SoundControllerTest, WithSoundOffNothingPlaysAndThePoolStaysAsItWas) {
    Sounds().PlayClick();
    RunPast("Sounds/tap");
    ASSERT_EQ(SoundPoolProbe::Sources().size(), 1u);
    HitHost* host = Engine::GameObject::Create("Host")->AddComponent<HitHost>();

    EXPECT_FALSE(Sounds().SetVolume(false));
    EXPECT_FALSE(Sounds().GetSoundState());
    // The choice is in the prefs right after the call, without a stop of the game.
    EXPECT_EQ(Engine::Prefs::GetString("SOUND_STATE"), R"({"Volume":0.0})");
    Sounds().PlayClick();
    Sounds().Play(AudioClipType::START_WAVE, 2);
    Sounds().PlayEnemyHitClip(host);
    world->Run(10);
    // One empty entry means the single source from the first click is still there and silent.
    EXPECT_THAT(SoundPoolProbe::Playing(), ElementsAre(""));

    // The clip is still chosen with sound off, so an authoring gap shows up either way.
    Core::Configs::ConfigHolder::Instance->SoundsConfig() =
        nlohmann::json::parse(R"({"hitClips": [], "soundsDict": []})").get<Core::Configs::SoundsConfig>();
    try {
        // Sound is still off here, so the throw shows that the clip lookup comes before the volume
        // check.
        Sounds().Play(AudioClipType::WIN2, 1);
        FAIL() << "a type without a clip was played";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cant find audio clip by type WIN2");
    }
    EXPECT_EQ(SoundPoolProbe::Sources().size(), 1u);
}

TEST_F(SoundControllerTest, EnemyHitsPlayTheHitClipsInTurnATenthOfASecondLater) {
    HitHost* host = Engine::GameObject::Create("Host")->AddComponent<HitHost>();
    // The fourth entry is the first clip again, which checks that the turn wraps round after
    // three.
    for (const char* clip : {"Sounds/hit_1", "Sounds/hit_2", "Sounds/hit_3", "Sounds/hit_1"}) {
        SCOPED_TRACE(clip);
        Sounds().PlayEnemyHitClip(host);
        // Four ticks are about 0.067 s and the three below make about 0.117 s, so the two checks
        // lie on either side of the delay.
        world->Run(4);
        EXPECT_FALSE(SoundPoolProbe::IsPlaying(clip)) << "before 0.1 s";
        world->Run(3);
        ASSERT_TRUE(SoundPoolProbe::IsPlaying(clip));
        for (Engine::AudioSource* source : SoundPoolProbe::Sources())
            if (source->IsPlaying()) {
                EXPECT_EQ(source->GetVolume(), 0.5f);
            }
        // Letting the clip end leaves its source silent, so the next round's volume check meets
        // only its own hit.
        RunPast(clip);
    }

    // A hit still waiting when its host goes, as the level scene does, is never heard.
    Sounds().PlayEnemyHitClip(host);
    Engine::Destroy(&host->GetGameObject());
    world->Run(10);
    EXPECT_THAT(SoundPoolProbe::Playing(), testing::Each(""));

    world->timeScale = 0;
    HitHost* paused = Engine::GameObject::Create("Paused")->AddComponent<HitHost>();
    Sounds().PlayEnemyHitClip(paused);
    world->Run(30);
    EXPECT_THAT(SoundPoolProbe::Playing(), testing::Each("")) << "a paused game holds the hit back";
    world->timeScale = 1;
    world->Run(7);
    // The loop ended on hit_1, and the hit lost with its host used up no turn, so hit_2 is next.
    EXPECT_TRUE(SoundPoolProbe::IsPlaying("Sounds/hit_2"));

    // Outside a level there is no host: the hit is skipped with one line.
    Sounds().PlayEnemyHitClip();
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SoundControllerTest, TheSoundButtonSwitchesSoundAndTheChoiceOutlivesARestart) {
    auto makeButton = [] {
        Engine::GameObject* object = Engine::GameObject::Create("SoundButton");
        object->AddComponent<Engine::Image>();
        object->AddComponent<Engine::Button>();
        object->AddComponent<Core::Game::UI::SoundButton>(Engine::Sprite("Art/UI/round_button.svg"),
                                                          Engine::Sprite("Art/UI/round_button_off.svg"));
        return object;
    };
    auto shown = [](Engine::GameObject* button) {
        return button->GetComponent<Engine::Image>()->GetSprite().path;
    };

    Engine::GameObject* button = makeButton();
    world->Tick();
    EXPECT_EQ(shown(button), "Art/UI/round_button.svg");
    button->GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(Sounds().GetSoundState());
    EXPECT_EQ(shown(button), "Art/UI/round_button_off.svg");
    EXPECT_FALSE(SoundPoolProbe::IsPlaying("Sounds/tap")) << "turning sound off is silent";

    // Starting again gives another world, so the pointer is taken anew and the button is built
    // again instead of being carried over.
    game.Stop();
    world = &game.Start();
    EXPECT_FALSE(Sounds().GetSoundState());
    button = makeButton();
    world->Tick();
    EXPECT_EQ(shown(button), "Art/UI/round_button_off.svg");
    button->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(Sounds().GetSoundState());
    EXPECT_EQ(shown(button), "Art/UI/round_button.svg");
    EXPECT_TRUE(SoundPoolProbe::IsPlaying("Sounds/tap")) << "the press that turns sound on is heard";
    EXPECT_EQ(Engine::Prefs::GetString("SOUND_STATE"), R"({"Volume":1.0})");
}

} // namespace
