#include "TempFolder.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

using namespace Engine;

namespace {

TEST(InputScriptTest, LinesThatCannotBeReadNameTheirLine) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"ticks 1e19\n", "s.txt:1: ticks 1e19: too many ticks: '1e19'"},
        {std::string("tap 1 2\0x\n", 10), "s.txt:1: tap 1 2\\x00x: not a number: '2\\x00x'"},
        {"fly\x1b[2J\n", "s.txt:1: fly\\x1b[2J: unknown command"},
        {"ticks 1\n# fine\nfly 1 2\n", "s.txt:3: fly 1 2: unknown command"},
        {"tap 1 two\n", "s.txt:1: tap 1 two: not a number: 'two'"},
        {"\n\nwait -1\n", "s.txt:3: wait -1: a wait cannot be negative"},
        {"ticks 2.5\n", "s.txt:1: ticks 2.5: not a whole number of ticks: '2.5'"},
        {"drag-ui Button 1\n", "s.txt:1: drag-ui Button 1: expected drag-ui NAME X Y"},
        {"quit now\n", "s.txt:1: quit now: expected quit"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(InputScriptTest, CommandsFeedTheTicksTheyDescribe) {
    World world;
    Screen::SetSize(1920, 1080);
    GameObject* eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    InputScript script =
        InputScript::Parse("ticks 2\ntap 1.5 -2 # a comment\nwait 0.05\nquit\nticks 100\n", "s.txt");

    std::vector<std::string> seen;
    for (int guard = 0; guard < 50 && script.BeforeTick(); ++guard) {
        world.Tick();
        std::string tick = std::to_string(world.TickCount()) + ":";
        if (Input::GetMouseButtonDown(0)) tick += "down";
        if (Input::GetMouseButtonUp(0)) tick += "up";
        seen.push_back(tick);
    }
    // Two quiet ticks, press and release on the next two, three ticks of waiting, then quit.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2:", "3:down", "4:up", "5:", "6:", "7:"}));
    Vector3 tapped = Camera::Main()->ScreenToWorldPoint(Input::MousePosition());
    EXPECT_NEAR(tapped.x, 1.5f, 1e-4);
    EXPECT_NEAR(tapped.y, -2.0f, 1e-4);
    Screen::SetSize(1280, 720);
}

struct GameRun {
    int status;
    std::string output;
};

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
