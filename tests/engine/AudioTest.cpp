/*
 * Checks how audio sources play, pause, loop, stop and take a volume, how clips are cached or
 * refused, and that the game's own clips load with sensible lengths. All but the last case build
 * an AudioFixture, which writes a generated WAV into a temporary asset folder, starts the backend
 * and owns the world whose ticks move playback on. At 60 ticks a second a test can name the exact
 * tick on which a clip ends. The asset root, the backend and the log sink are shared by the whole
 * process, so the root and backend are set up before a clip is loaded.
 */
#include "TempFolder.h"

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A mono 16-bit WAV of silence lasting `seconds` at 22050 Hz.
std::string SilentWav(double seconds) {
    // Rounding keeps the count right when the product lands just beside a whole number: 0.2 s
    // gives 4410 frames, or 8820 bytes of samples.
    const uint32_t frames = uint32_t(std::lround(seconds * 22050));
    std::string bytes;
    auto put = [&](uint32_t value, int size) {
        // Low byte first, as WAV wants it whatever the machine's own order: put(22050, 4) writes
        // 22 56 00 00 in hex.
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xff));
    };
    bytes += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples, so 8856 for 0.2 s.
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    // In order: chunk length, PCM, one channel, frames a second, bytes a second (22050 * 2), bytes
    // a frame, bits a sample.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    bytes.append(frames * 2, '\0');
    return bytes;
}

// A world, an asset folder with a clip of 0.2 s (12 ticks), and the backend under test.
struct AudioFixture {
    explicit AudioFixture(bool headless) {
        folder.Write("Sounds/beep.wav", SilentWav(0.2));
        Assets::SetRoot(folder.Path());
        // The device case runs on SDL's dummy driver whatever the machine has.
        if (!headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Comes after the driver variable is set, since SDL looks at it when its audio is started.
        Audio::Init(headless);
    }
    ~AudioFixture() {
        // Members are destroyed only after this body has run, so without the reset the world and
        // its sources would outlive the backend.
        world.reset();
        Audio::Shutdown();
        Log::SetSink({});
    }

    AudioSource* NewSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }

    TempFolder folder;
    std::unique_ptr<World> world = std::make_unique<World>();
};

class AudioBackends : public testing::TestWithParam<bool> {};

// Unscaled time counts; scaled time must not matter.
TEST_P(AudioBackends, PlayedClipPlaysForItsLengthOnUnscaledTime) {
    AudioFixture f(GetParam());
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    f.world->timeScale = 0;

    // More sources than the mixer's first channels, all sounding at once.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) {
        sources.push_back(f.NewSource());
        sources.back()->SetClip(AudioClip::Load("Sounds/beep"));
        sources.back()->Play();
    }
    // Exactly one line for each Play: the Load and SetClip calls in the loop must add none.
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "sound: Sounds/beep");

    // After 11 ticks 11/60 = 0.183 s have passed, still short of 0.2 s; the twelfth tick reaches
    // the end.
    f.world->Run(11);
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->IsPlaying());
    f.world->Run(1);
    for (AudioSource* s : sources)
        EXPECT_FALSE(s->IsPlaying());
}

TEST_P(AudioBackends, PauseKeepsThePlacePlayResumesAndLoopNeverEnds) {
    AudioFixture f(GetParam());
    AudioSource* once = f.NewSource();
    AudioSource* looped = f.NewSource();
    once->SetClip(AudioClip::Load("Sounds/beep"));
    looped->SetClip(AudioClip::Load("Sounds/beep"));
    looped->SetLoop(true);
    once->Play();
    looped->Play();

    f.world->Run(5);
    once->Pause();
    EXPECT_FALSE(once->IsPlaying());
    // Only the looped source moves on here: 5 + 60 = 65 ticks are five full rounds of 12 and 5
    // ticks more, the same place at which the other was paused.
    f.world->Run(60);
    EXPECT_NEAR(once->GetTime(), 5 / 60.0, 1e-9) << "a paused source keeps its place";
    EXPECT_NEAR(looped->GetTime(), 5 / 60.0, 1e-9) << "65 ticks into a 12-tick loop";
    once->Play(); // 7 ticks of the clip are left
    f.world->Run(6);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->GetTime(), 11 / 60.0, 1e-9);
    // This is tick 12 for the source that plays once. For the looped one it is 5 + 60 + 6 + 1 =
    // 72, exactly six rounds, so it is checked right at the point where it wraps.
    f.world->Run(1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying()) << "72 ticks into a 12-tick loop";

    // The cache hands back the clip the source already has, so even assigning the same clip again
    // must stop and rewind it.
    looped->SetClip(AudioClip::Load("Sounds/beep"));
    EXPECT_FALSE(looped->IsPlaying()) << "assigning a clip stops the source";
    EXPECT_EQ(looped->GetTime(), 0);
    looped->Play();
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioBackends, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The parameter is the fixture's headless flag, so true is the run
                             // without a device.
                             return info.param ? "Silent" : "DummyDevice";
                         });

TEST(AudioTest, VolumeIsClampedToZeroToOne) {
    AudioFixture f(false);
    AudioSource* source = f.NewSource();
    source->SetClip(AudioClip::Load("Sounds/beep"));
    source->Play(); // a playing source takes the change at once
    // The NaN row needs care in the clamp: comparisons with NaN are false, so a plain clamp would
    // let it through. It must be kept as 0.
    const struct {
        float given, kept;
    } cases[] = {{0.4f, 0.4f}, {1.5f, 1}, {2, 1}, {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        source->SetVolume(c.given);
        EXPECT_EQ(source->GetVolume(), c.kept) << "given " << c.given;
    }
}

TEST(AudioTest, ClipsAreCachedAndBadOnesNameTheirPath) {
    AudioFixture f(true);
    EXPECT_EQ(AudioClip::Load("Sounds/beep"), AudioClip::Load("Sounds/beep"));
    EXPECT_NEAR(AudioClip::Load("Sounds/beep")->Length(), 0.2, 1e-9);

    // Caught by hand because the message is checked too; an exception of another type would leave
    // the test and fail it.
    try {
        AudioClip::Load("Sounds/missing");
        ADD_FAILURE() << "a missing clip loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cant find audio clip by path Sounds/missing");
    }

    // A file that cannot be decoded is reported once and stays silent wherever it is used.
    f.folder.Write("Sounds/garbled.wav", "not a sound");
    std::vector<std::string> warnings;
    // Set before the first Load, so that a warning is counted whether it comes from loading,
    // assigning or playing.
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    // Unlike a missing file, one that cannot be decoded still gives a clip, and that clip is
    // cached like a good one.
    const auto garbled = AudioClip::Load("Sounds/garbled");
    EXPECT_EQ(AudioClip::Load("Sounds/garbled"), garbled);
    AudioSource* source = f.NewSource();
    source->SetClip(garbled);
    source->Play();
    Engine::Log::SetSink({});
    EXPECT_FALSE(garbled->HasSamples());
    EXPECT_FALSE(source->IsPlaying());
    // An ASSERT, since the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::StartsWith("cannot read audio clip Sounds/garbled: "));
}

} // namespace

namespace {

// The synthesised sounds in the build's asset folder: every clip the game names loads, and the
// music loops are long enough not to tire the ear.
TEST(AudioTest, GeneratedClipsLoad) {
    // No fixture here: the clips come from a real folder, and the backend is started and shut down
    // by hand.
    Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR);
    Audio::Init(true);
    const char* const effects[] = {"lose",
                                   "win1",
                                   "win2",
                                   "win3",
                                   "select_booster",
                                   "start_level",
                                   "start_wave",
                                   "wave_done",
                                   "mage_start",
                                   "mage_shoot",
                                   "magic_start1",
                                   "magic_start2",
                                   "magic_fire_start",
                                   "natur_magic_end",
                                   "frost_magic_end",
                                   "physics_swords_end",
                                   "bomb_expl",
                                   "open_build_menu",
                                   "meteor_expl",
                                   "archer_start_attack",
                                   "knight_start_attack",
                                   "hit_1",
                                   "hit_2",
                                   "hit_3",
                                   "tap"};
    for (const char* name : effects) {
        // Load throws when there is no clip at the path, so a missing sound fails the test here,
        // before its length is looked at.
        const double length = AudioClip::Load(std::string("Sounds/") + name)->Length();
        EXPECT_GT(length, 0.02) << name;
        EXPECT_LT(length, 3.0) << name;
    }
    for (const char* music : {"Music/main_theme", "Music/game_play"}) {
        const double length = AudioClip::Load(music)->Length();
        EXPECT_GE(length, 20.0) << music;
        EXPECT_LE(length, 40.0) << music;
    }
    Audio::Shutdown();
}

} // namespace
