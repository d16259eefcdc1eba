/*
 * Drives a World from text scripts and recordings and compares what Input then reports, tick by
 * tick, with the expected strings. Parse or Load turns text into a script. BeforeTick feeds the
 * commands of the coming tick and tells whether there is one to run, World::Tick follows, and
 * Input is sampled after that. Bad lines are checked by their full message, whether they fail
 * while being parsed or once the script runs. The screen size is static and outlives a World, so
 * the test that changes it puts it back. The last test runs the game's binary through a shell
 * instead.
 */
#include "TempFolder.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputRecorder.h"
#include "engine/InputScript.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace Engine;

namespace {

TEST(InputScriptTest, LinesThatCannotBeReadNameTheirLine) {
    struct Case {
        // A std::string because one case holds a zero byte. That case gives its length, 10, since
        // a plain literal would end at the zero and leave a valid "tap 1 2".
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"ticks 9223372036854775807\n",
         "s.txt:1: ticks 9223372036854775807: too many ticks: '9223372036854775807'"},
        {std::string("tap 1 2\0x\n", 10), "s.txt:1: tap 1 2\\x00x: not a number: '2\\x00x'"},
        {"fly\x1b[2J\n", "s.txt:1: fly\\x1b[2J: unknown command"},
        {"ticks 1\n# fine\nfly 1 2\n", "s.txt:3: fly 1 2: unknown command"},
        {"tap 1 two\n", "s.txt:1: tap 1 two: not a number: 'two'"},
        {"\n\nwait -1\n", "s.txt:3: wait -1: a wait cannot be negative"},
        {"ticks 2.5\n", "s.txt:1: ticks 2.5: not a whole number of ticks: '2.5'"},
        {"drag-ui Button 1\n", "s.txt:1: drag-ui Button 1: expected drag-ui NAME X Y"},
        {"quit now\n", "s.txt:1: quit now: expected quit"},
        {"tick 0 quit\n", "s.txt:1: tick 0 quit: not a tick number: '0'"},
        {"tick 5\n", "s.txt:1: tick 5: expected tick N COMMAND"},
        {"key NoSuchKey\n", "s.txt:1: key NoSuchKey: not an SDL key name: 'NoSuchKey'"},
        {"touch 1 pressed 1 2\n",
         "s.txt:1: touch 1 pressed 1 2: not a touch phase (began, moved, ended, canceled): 'pressed'"},
        {"clock 1.1234567891\n",
         "s.txt:1: clock 1.1234567891: not a clock reading in seconds: '1.1234567891'"},
        {"tap-ui-screen Button\n", "s.txt:1: tap-ui-screen Button: unknown command"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            // Reached only when Parse did not throw; without it an accepted bad line would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

// What the input of the tick just run says: the pointer's presses and releases, keys and touches.
std::string Sampled(const World& world) {
    std::ostringstream s;
    // Nine significant digits tell any two floats apart, so equal strings mean equal coordinates.
    s.precision(9);
    s << world.TickCount() << ":";
    // Read once, after the tick: a press at (10,20) followed by a move to (30,40) in the same tick
    // is reported as down(30,40).
    Vector2 at = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) s << "down(" << at.x << "," << at.y << ")";
    if (Input::GetMouseButtonUp(0)) s << "up(" << at.x << "," << at.y << ")";
    if (Input::GetKeyDown("Space")) s << "space-down";
    if (Input::GetKeyUp("Space")) s << "space-up";
    // Added only when the wheel moved, so that a tick without input stays just its number, such as
    // "4:".
    if (const Vector2 wheel = Input::MouseScrollDelta(); wheel.x != 0 || wheel.y != 0)
        s << "scroll(" << wheel.x << "," << wheel.y << ")";
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        s << "touch" << touch.fingerId << "/" << static_cast<int>(touch.phase) << "(" << touch.position.x
          << "," << touch.position.y << ")";
    }
    return s.str();
}

// Runs the script to its end and returns one string for each tick run. BeforeTick must come before
// the World's tick, as it feeds the input which that tick takes in. The guard stops after 50
// ticks, so a script that does not end gives a wrong list rather than a hang.
std::vector<std::string> RunScript(InputScript& script, World& world) {
    std::vector<std::string> seen;
    for (int guard = 0; guard < 50 && script.BeforeTick(); ++guard) {
        world.Tick();
        seen.push_back(Sampled(world));
    }
    return seen;
}

TEST(InputScriptTest, CommandsFeedTheTicksTheyDescribe) {
    World world;
    // The tap is given in world units, so the pointer position it leads to depends on this size
    // and on the camera.
    Screen::SetSize(1920, 1080);
    GameObject* eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    InputScript script =
        InputScript::Parse("ticks 2\ntap 1.5 -2 # a comment\nwait 0.05\nquit\nticks 100\n", "s.txt");

    // The ticks are 1 and 2 quiet, 3 press, 4 release, 5 to 7 waiting. The quit then ends the run,
    // so the 100 ticks after it add nothing to the list.
    std::vector<std::string> seen = RunScript(script, world);
    // Two quiet ticks, press and release on the next two, three ticks of waiting, then quit.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], "1:");
    EXPECT_NE(seen[2].find("3:down"), std::string::npos);
    EXPECT_NE(seen[3].find("4:up"), std::string::npos);
    EXPECT_EQ(seen[6], "7:");
    // Nothing moves the pointer after the tap, so its last position, turned back into world units,
    // must be the tapped point but for float rounding.
    Vector3 tapped = Camera::Main()->ScreenToWorldPoint(Input::MousePosition());
    EXPECT_NEAR(tapped.x, 1.5f, 1e-4);
    EXPECT_NEAR(tapped.y, -2.0f, 1e-4);
    // The tests below expect 1280x720, in their "screen" lines and in the recording's header.
    Screen::SetSize(1280, 720);
}

TEST(InputScriptTest, StampedCommandsBeginOnTheirTickEndingAWaitAndSharingATickWithTheOneBefore) {
    World world;
    // The stamp of tick 3 cuts the 60-second wait short after two ticks. The second line stamped 3
    // still fits, because a press alone does not use up its tick. The unstamped key follows the
    // release of tick 5 on tick 6, takes 7 for its own release, and leaves 8 to the scroll. Input
    // tells key names apart by case, so "space" must reach it as "Space".
    InputScript script = InputScript::Parse("screen 1280 720\n"
                                            "wait 60\n"
                                            "tick 3 press-screen 10 20\n"
                                            "tick 3 move-screen 30 40\n"
                                            "tick 5 release-screen 30 40\n"
                                            "key space\n"
                                            "scroll 0 -2\n"
                                            "tick 9 touch 2 began 5 6\n"
                                            "tick 10 touch 2 ended 7 8\n",
                                            "s.txt");
    EXPECT_EQ(
        RunScript(script, world),
        (std::vector<std::string>{"1:", "2:", "3:down(30,40)", "4:", "5:up(30,40)", "6:space-down",
                                  "7:space-up", "8:scroll(0,-2)", "9:touch2/0(5,6)", "10:touch2/3(7,8)"}));
}

TEST(InputScriptTest, CommandsThatCannotBeCarriedOutStopTheRunNamingTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // These lines parse well and fail only when their turn comes. In the second case the tap
    // presses on tick 2 and releases on tick 3, so another command for tick 2 comes too late.
    const Case cases[] = {
        {"tick 5 press-screen 1 1\ntick 3 press-screen 1 1\n",
         "s.txt:2: tick 3 press-screen 1 1: tick 3 is past: the script is at tick 5"},
        {"tick 2 tap-screen 1 1\ntick 2 tap-screen 1 1\n",
         "s.txt:2: tick 2 tap-screen 1 1: tick 2 is past: the script is at tick 3"},
        {"screen 640 480\n", "s.txt:1: screen 640 480: made at 640x480 but the screen is 1280x720; run with "
                             "--window 640x480"},
    };
    for (const Case& c : cases) {
        World world;
        // Parsed outside the try block, so that an error thrown this early fails the test instead
        // of being taken for one from the run.
        InputScript script = InputScript::Parse(c.text, "s.txt");
        try {
            RunScript(script, world);
            ADD_FAILURE() << "ran: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(InputScriptTest, ClockLinesGiveTheScriptAClockThatReadsThemToTheNanosecond) {
    World world;
    EXPECT_EQ(InputScript::Parse("ticks 3\n", "s.txt").OwnClock(), nullptr);
    InputScript script = InputScript::Parse("clock 1.5\ntick 3 clock 2.000000001\nticks 1\n", "s.txt");
    ASSERT_NE(script.OwnClock(), nullptr);
    std::vector<std::chrono::nanoseconds> readings;
    while (script.BeforeTick()) {
        // Read between BeforeTick, which applies the tick's clock line, and the tick itself. Tick
        // 2 has no clock line and so repeats the 1.5 seconds of tick 1.
        readings.push_back(script.OwnClock()->Now().time_since_epoch());
        world.Tick();
    }
    using std::chrono::nanoseconds;
    EXPECT_EQ(readings, (std::vector<nanoseconds>{nanoseconds(1'500'000'000), nanoseconds(1'500'000'000),
                                                  nanoseconds(2'000'000'001)}));
}

TEST(InputRecorderTest, ARecordingReplaysTheSameInputOnTheSameTicks) {
    TempFolder folder;
    const auto file = folder.Path() / "rec.txt";
    std::vector<std::string> recorded;
    {
        // The recorder and this World end with the scope, before the file is read back and a
        // second World replays it.
        World world;
        // Both lines of the note must come out as comments, or the replay would take them for
        // commands.
        InputRecorder recorder(file, "made by a test\nsecond line");
        Input::FeedPointerDown({1, 2});
        Input::FeedPointerMove({3.25f, 4.5f});
        world.Tick();
        recorded.push_back(Sampled(world));
        Input::FeedKeyDown("Space");
        Input::FeedScroll({0.5f, -1});
        // One third has no exact decimal form, so the replay matches only if coordinates are
        // written with enough digits.
        Input::FeedTouch(7, TouchPhase::Began, {0.1f, 1.0f / 3});
        world.Tick();
        recorded.push_back(Sampled(world));
        // A tick with nothing fed: the recording has to keep the gap for the releases to fall on
        // tick 4 again.
        world.Tick();
        recorded.push_back(Sampled(world));
        recorder.RecordClock(std::chrono::duration<double>(1.0166666));
        Input::FeedKeyUp("Space");
        Input::FeedPointerUp({5, 6});
        Input::FeedTouch(7, TouchPhase::Ended, {0.5f, 0.5f});
        world.Tick();
        recorded.push_back(Sampled(world));
    }
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the header.
    EXPECT_EQ(TempFolder::Read(file).rfind(
                  "# made by a test\n# second line\nscreen 1280 720\ntouch-supported no\n", 0),
              0u);

    World world;
    InputScript replay = InputScript::Load(file);
    EXPECT_EQ(RunScript(replay, world), recorded);
    ASSERT_NE(replay.OwnClock(), nullptr);
    EXPECT_EQ(replay.OwnClock()->Now().time_since_epoch(), std::chrono::nanoseconds(1'016'666'600));
}

struct GameRun {
    // The exit code, or -1 when the shell did not exit normally.
    int status;
    std::string output;
};

// Runs the game in the folder and waits for it to end, so its output is complete when read.
// Because of the cd, relative names in the script, such as shot.png, land in the folder too.
GameRun RunGame(const TempFolder& folder, const std::string& script) {
    auto file = folder.Write("s.txt", script);
    std::string command = std::string("cd '") + folder.Path().string() + "' && '" + PATHKEEP_BINARY +
                          "' --headless --assets '" + PATHKEEP_TEST_ASSET_DIR +
                          "' --data-dir data --script s.txt > out.txt 2>&1";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(folder.Path() / "out.txt")};
}

TEST(InputScriptTest, TheGameTapsTheFirstLevelOnTheMapAndStopsOnAMissingObject) {
    TempFolder folder;
    // Level 1 lies at (0, -1.2) on the map; before level 2 a tap on it starts the level at once.
    GameRun good = RunGame(folder, "ticks 5\ntap 0 -1.2\nticks 5\nscreenshot shot.png\n");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("script: tap (0, -1"), std::string::npos) << good.output;
    EXPECT_NE(good.output.find(R"("event":"start_lvl","properties":{"lvl":"000"})"), std::string::npos)
        << good.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "shot.png"));

    GameRun bad = RunGame(folder, "ticks 5\n# the next line names nothing\ntap-ui NoSuchButton\nticks 5\n");
    EXPECT_EQ(bad.status, 3) << bad.output;
    EXPECT_NE(bad.output.find("s.txt:3: tap-ui NoSuchButton: no active object named NoSuchButton\n"),
              std::string::npos)
        << bad.output;
}

} // namespace
