#include "LevelPlay.h"

#include "engine/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

using namespace LevelBot;

namespace {

PlaySetup Level000() { return {"000", 0, PATHKEEP_TEST_ASSET_DIR}; }

// Three of the cheapest towers on the places most road passes.
Plan ThreeTowers(const LevelFacts& facts) {
    Plan plan;
    for (int place : facts.PlacesByReach())
        if (plan.steps.size() < 3)
            plan.steps.push_back({Step::Kind::Build, place, facts.towers.front().type});
    return plan;
}

struct Command {
    int status;
    std::string output;
};

Command Shell(const TempFolder& folder, const std::string& command) {
    const int status =
        std::system(("cd '" + folder.Path().string() + "' && " + command + " > out.txt 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(folder.Path() / "out.txt")};
}

TEST(LevelBotTest, AnInProcessPlayIsWhatItsScriptReplaysInTheGame) {
    const LevelFacts facts = ReadLevel(Level000());
    ASSERT_FALSE(facts.places.empty());
    ASSERT_FALSE(facts.towers.empty());
    const PlayResult played = PlayLevel(Level000(), facts, ThreeTowers(facts), {});
    ASSERT_TRUE(played.Won());
    EXPECT_EQ(played.missedTaps, 0);

    TempFolder folder;
    std::string script;
    for (const std::string& line : played.script)
        script += line + "\n";
    folder.Write("play.txt", script);
    const Command replay = Shell(
        folder, std::string("'") + PATHKEEP_BINARY + "' --headless --assets '" + PATHKEEP_TEST_ASSET_DIR +
                    "' --level 000 --script play.txt --data-dir data --trace-events t.jsonl");
    ASSERT_EQ(replay.status, 0) << replay.output;
    int64_t finishedAt = -1, builds = 0;
    int lives = -1, coins = -1;
    std::ifstream trace(folder.Path() / "t.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        const std::string name = event.at("event");
        if (name == "FinishedLevel") finishedAt = event.at("tick");
        if (name == "BuildTower") ++builds;
        if (name == "LevelLivesChange") lives = event.at("Lives");
        if (name == "LevelBalanceChange") coins = event.at("Coins");
    }
    EXPECT_EQ(finishedAt, played.ticks);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(lives, played.lives);
    EXPECT_EQ(coins, played.coins);
}

TEST(LevelBotTest, APlayStopsAsSoonAsItFallsBelowItsLivesFloor) {
    const LevelFacts facts = ReadLevel(Level000());
    const PlayResult lost = PlayLevel(Level000(), facts, Plan{}, {});
    EXPECT_EQ(lost.end, PlayResult::End::Lost);
    PlayLimits floor;
    floor.livesFloor = facts.lives;
    const PlayResult stopped = PlayLevel(Level000(), facts, Plan{}, floor);
    EXPECT_EQ(stopped.end, PlayResult::End::Stopped);
    EXPECT_EQ(stopped.lives, facts.lives - 1);
    EXPECT_LT(stopped.ticks, lost.ticks);
}

TEST(LevelBotTest, ABadCommandLineIsOneLineNamingItAndStatusTwo) {
    TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {"--frobnicate", "levelbot: unknown flag: --frobnicate\n"},
        {"--level", "levelbot: --level: missing value\n"},
        {"--level 000 --plays many", "levelbot: --plays: not a valid value: 'many'\n"},
        {"--level 000 --health 2 --write out",
         "levelbot: --write: scripts are kept for the shipped content; leave out --health\n"},
        {"", "levelbot: name a level with --level ID, or --all\n"},
    };
    for (const auto& [arguments, line] : cases) {
        const Command run = Shell(folder, std::string("'") + PATHKEEP_LEVELBOT + "' " + arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1), line) << arguments;
    }
}

} // namespace
