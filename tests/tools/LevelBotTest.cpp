/*
 * Holds the level bot's in-process plays against the game itself. A test reads a level, plays it
 * with PlayLevel and hands the script that play leaves behind to Replay, which runs the game
 * binary headless in a temporary folder and sums up its event trace, so ticks, lives and coins of
 * both runs can be compared. The other tests pin down when a play is cut short, how
 * PlayResult::Beats ranks results, and what the command line tool answers to bad arguments.
 */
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

PlaySetup Level(const char* id) {
    PlaySetup setup;
    setup.levelId = id;
    setup.assets = PATHKEEP_TEST_ASSET_DIR;
    return setup;
}
PlaySetup Level000() { return Level("000"); }

// Three of the cheapest towers on the places most road passes.
Plan ThreeTowers(const LevelFacts& facts) {
    Plan plan;
    // There is no break: once three steps stand, the remaining places are just passed over, and a
    // level with fewer places gets a shorter plan. ReadLevel sorts towers by price, so front() is
    // the cheapest; the list must not be empty.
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
    // The redirection belongs to the last command only, and out.txt is overwritten by each run, so
    // one folder can serve several runs in turn.
    const int status =
        std::system(("cd '" + folder.Path().string() + "' && " + command + " > out.txt 2>&1").c_str());
    // The exit status means something only after a normal exit. A process ended by a signal gives
    // -1, which no real exit status (0 to 255) can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(folder.Path() / "out.txt")};
}

// What the game's trace says of a replay of a play's script (from a copy of `profile` when one is given).
struct Replayed {
    // A value of -1 means the trace showed no such event, so it can't pass for a real 0.
    int64_t finishedAt = -1;
    int builds = 0, boosters = 0, lives = -1, coins = -1;
};

Replayed Replay(const PlayResult& played, const std::string& level, const std::string& profile = "") {
    TempFolder folder;
    std::string script;
    for (const std::string& line : played.script)
        script += line + "\n";
    folder.Write("play.txt", script);
    // The path must match the --data-dir given below, since the game runs with this folder as its
    // working directory.
    if (!profile.empty()) folder.Write("data/prefs.json", profile);
    const Command replay = Shell(folder, std::string("'") + PATHKEEP_BINARY + "' --headless --assets '" +
                                             PATHKEEP_TEST_ASSET_DIR + "' --level " + level +
                                             " --script play.txt --data-dir data --trace-events t.jsonl");
    // A fatal ASSERT can't be used here because the function returns a value; the trace is read
    // even after a failed run.
    EXPECT_EQ(replay.status, 0) << replay.output;
    Replayed seen;
    std::ifstream trace(folder.Path() / "t.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        const std::string name = event.at("event");
        if (name == "FinishedLevel") seen.finishedAt = event.at("tick");
        if (name == "BuildTower") ++seen.builds;
        if (name == "ApplyBooster") ++seen.boosters;
        // Later events overwrite earlier ones, so lives and coins end as the last values of the
        // run, while builds and boosters are counted up.
        if (name == "LevelLivesChange") seen.lives = event.at("Lives");
        if (name == "LevelBalanceChange") seen.coins = event.at("Coins");
    }
    return seen;
}

TEST(LevelBotTest, AnInProcessPlayIsWhatItsScriptReplaysInTheGame) {
    const LevelFacts facts = ReadLevel(Level000());
    ASSERT_FALSE(facts.places.empty());
    ASSERT_FALSE(facts.towers.empty());
    // The two checks above must come first, as ThreeTowers takes the front of the tower list.
    const PlayResult played = PlayLevel(Level000(), facts, ThreeTowers(facts), {});
    ASSERT_TRUE(played.Won());
    EXPECT_EQ(played.missedTaps, 0);

    const Replayed replayed = Replay(played, "000");
    EXPECT_EQ(replayed.finishedAt, played.ticks);
    EXPECT_EQ(replayed.builds, 3);
    EXPECT_EQ(replayed.lives, played.lives);
    EXPECT_EQ(replayed.coins, played.coins);
}

// A player who has won level 000 and holds 125 crystals: level 001 opens with its start-level window.
constexpr const char* PlayerOnLevel001 =
    R"({"MIGRATOR_STATE":"{\"Version\":\"1.0.5\"}",)"
    R"("LEVELS_STATE":"{\"levelStatesList\":[{\"LevelId\":\"000\",\"State\":2,\"CollectedStarsCount\":2},)"
    R"({\"LevelId\":\"001\",\"State\":1,\"CollectedStarsCount\":-1}]}",)"
    R"("PLAYER_STATE":"{\"ActiveLevelId\":\"001\"}",)"
    R"("BALANCE_STATE":"{\"Balance\":{\"HardCurrency\":125,\"SoftCurrency\":0},\"StartBalanceApplyed\":true}",)"
    R"("TUTORIAL_STATE":"{\"CompletedSteps\":[1,2,3,4]}"})";

TEST(LevelBotTest, APlayerFurtherOnBuysBoostersInTheWindowAndDropsThemOnCrowdsLeavingTheProfileAlone) {
    TempFolder folder;
    const auto profile = folder.Write("prefs.json", PlayerOnLevel001);
    PlaySetup setup = Level("001");
    setup.profile = profile;
    setup.buy = {Core::Configs::BoosterType::BOMB};
    const LevelFacts facts = ReadLevel(setup);
    const PlayResult played = PlayLevel(setup, facts, ThreeTowers(facts), {});
    EXPECT_EQ(played.boosters, 1);
    // Compared byte for byte: the play ran on a copy, so even a rewrite with the same meaning
    // would show here.
    EXPECT_EQ(TempFolder::Read(profile), PlayerOnLevel001);

    // The replay starts from the same profile, as the script's first taps are meant for the
    // start-level window.
    const Replayed replayed = Replay(played, "001", PlayerOnLevel001);
    EXPECT_EQ(replayed.boosters, 1);
    EXPECT_EQ(replayed.lives, played.lives);
    EXPECT_EQ(replayed.coins, played.coins);
}

TEST(LevelBotTest, APlayStopsAsSoonAsItFallsBelowItsLivesFloor) {
    const LevelFacts facts = ReadLevel(Level000());
    const PlayResult lost = PlayLevel(Level000(), facts, Plan{}, {});
    EXPECT_EQ(lost.end, PlayResult::End::Lost);
    PlayLimits floor;
    // With the floor at the starting lives, the first life lost already falls below it, which is
    // why the stopped play ends exactly one life short.
    floor.livesFloor = facts.lives;
    const PlayResult stopped = PlayLevel(Level000(), facts, Plan{}, floor);
    EXPECT_EQ(stopped.end, PlayResult::End::Stopped);
    EXPECT_EQ(stopped.lives, facts.lives - 1);
    EXPECT_LT(stopped.ticks, lost.ticks);
}

// The search climbs from the best play so far, so even among losses the order must point towards a win.
TEST(LevelBotTest, AWinBeatsMoreLivesBeatLongerHeldOutLossesBeatFewerCoins) {
    auto play = [](PlayResult::End end, int lives, int64_t ticks, int spent) {
        PlayResult result;
        result.end = end;
        result.lives = lives;
        result.ticks = ticks;
        result.spent = spent;
        return result;
    };
    using End = PlayResult::End;
    struct Case {
        const char* what;
        PlayResult better, worse;
    };
    // Each better play is made worse in what ranks lower. The win with 120 lives costs 900 against
    // 100, for instance, and the last pair shows that ticks don't count between wins.
    const Case cases[] = {
        {"a win, however costly", play(End::Won, 1, 100, 900), play(End::Lost, 0, 900, 0)},
        {"more lives", play(End::Won, 120, 100, 900), play(End::Won, 119, 100, 100)},
        {"a loss held out longer", play(End::Lost, 0, 900, 500), play(End::Lost, 0, 800, 0)},
        {"as long, cheaper", play(End::Lost, 0, 900, 100), play(End::Lost, 0, 900, 500)},
        {"won alike, cheaper", play(End::Won, 120, 900, 100), play(End::Won, 120, 100, 500)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.better.Beats(c.worse)) << c.what;
        // The reverse must fail too, or a Beats that always said yes would pass.
        EXPECT_FALSE(c.worse.Beats(c.better)) << c.what;
    }
}

TEST(LevelBotTest, ABadCommandLineIsOneLineNamingItAndStatusTwo) {
    TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {"--frobnicate", "levelbot: unknown flag: --frobnicate\n"},
        {"--level", "levelbot: --level: missing value\n"},
        {"--level 000 --plays many", "levelbot: --plays: not a valid value: 'many'\n"},
        {"--level 000 --health 2 --write out",
         "levelbot: --write: scripts are kept for the shipped content and a "
         "fresh player; leave out --health and --profile\n"},
        {"--level 001 --buy BOMB,NUKE", "levelbot: --buy: not a valid value: 'BOMB,NUKE'\n"},
        {"", "levelbot: name a level with --level ID, or --all\n"},
    };
    for (const auto& [arguments, line] : cases) {
        const Command run = Shell(folder, std::string("'") + PATHKEEP_LEVELBOT + "' " + arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // Only the first line is compared. Output without a newline makes find return npos, and
        // npos + 1 wraps to 0, so the text compared is empty and the check fails.
        EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1), line) << arguments;
    }
}

} // namespace
