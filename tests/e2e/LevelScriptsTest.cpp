#include "engine/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// One headless game on level 000 driven by a kept script, with its saved state and event trace.
struct LevelRun {
    int status = -1;
    std::string output;
    std::vector<nlohmann::json> trace;
    nlohmann::json levels; // the "LEVELS_STATE" record
};

LevelRun Play(const TempFolder& folder, const std::string& script) {
    const std::string scriptPath = std::string(PATHKEEP_SOURCE_DIR) + "/tests/e2e/scripts/" + script;
    const std::string command = "cd '" + folder.Path().string() + "' && '" + PATHKEEP_BINARY +
                                "' --headless --assets '" + PATHKEEP_TEST_ASSET_DIR +
                                "' --level 000 --script '" + scriptPath +
                                "' --data-dir data --trace-events trace.jsonl > out.txt 2>&1";
    LevelRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TempFolder::Read(folder.Path() / "out.txt");
    std::ifstream trace(folder.Path() / "trace.jsonl");
    for (std::string line; std::getline(trace, line);)
        run.trace.push_back(nlohmann::json::parse(line));
    const auto prefs = nlohmann::json::parse(TempFolder::Read(folder.Path() / "data" / "prefs.json"));
    run.levels = nlohmann::json::parse(prefs.at("LEVELS_STATE").get<std::string>());
    return run;
}

size_t Count(const LevelRun& run, const std::string& event) {
    size_t count = 0;
    for (const auto& line : run.trace)
        count += line.at("event") == event;
    return count;
}

int State(const LevelRun& run, const std::string& levelId) {
    for (const auto& level : run.levels.at("levelStatesList"))
        if (level.at("LevelId") == levelId) return level.at("State").get<int>();
    ADD_FAILURE() << "no saved state for level " << levelId;
    return -1;
}

// The outcomes of the level's end, in the order they were fired.
std::vector<bool> Finished(const LevelRun& run) {
    std::vector<bool> results;
    for (const auto& line : run.trace)
        if (line.at("event") == "FinishedLevel") results.push_back(line.at("winResult").get<bool>());
    return results;
}

size_t WaveCount() {
    std::ifstream file(std::string(PATHKEEP_TEST_ASSET_DIR) + "/Configs/LevelsConfig.json");
    const auto config = nlohmann::json::parse(file);
    for (const auto& level : config.at("levelsList"))
        if (level.at("id") == "000") return level.at("wavesInfo").size();
    return 0;
}

TEST(LevelScriptsTest, TheWinScriptBuildsStartsEveryWaveAndWinsLevel000) {
    TempFolder folder;
    const LevelRun run = Play(folder, "win-000.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(State(run, "000"), 2); // completed
    EXPECT_EQ(State(run, "001"), 1); // ready
    EXPECT_GE(Count(run, "BuildTower"), 1u);
    EXPECT_EQ(Count(run, "StartWave"), WaveCount());
    EXPECT_EQ(Finished(run), std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "mid-wave.png"));
}

TEST(LevelScriptsTest, TheLoseScriptBuildsNothingAndLosesLevel000) {
    TempFolder folder;
    const LevelRun run = Play(folder, "lose-000.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(Count(run, "BuildTower"), 0u);
    EXPECT_EQ(Finished(run), std::vector<bool>{false});
    EXPECT_EQ(State(run, "000"), 1); // still ready, not completed
    EXPECT_EQ(State(run, "001"), 0); // still locked
}

} // namespace
