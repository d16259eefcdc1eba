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

// One headless game driven by a kept script, with its saved state and event trace.
struct LevelRun {
    int status = -1;
    std::string output;
    std::vector<nlohmann::json> trace;
    nlohmann::json levels;  // the "LEVELS_STATE" record
    nlohmann::json balance; // the "BALANCE_STATE" record
};

// Starts on level 000, or on the map as a player would when `startLevel` is empty.
LevelRun Play(const TempFolder& folder, const std::string& script, const std::string& startLevel = "000") {
    const std::string scriptPath = std::string(PATHKEEP_SOURCE_DIR) + "/tests/e2e/scripts/" + script;
    const std::string command = "cd '" + folder.Path().string() + "' && '" + PATHKEEP_BINARY +
                                "' --headless --assets '" + PATHKEEP_TEST_ASSET_DIR + "'" +
                                (startLevel.empty() ? "" : " --level " + startLevel) + " --script '" +
                                scriptPath + "' --data-dir data --trace-events trace.jsonl > out.txt 2>&1";
    LevelRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TempFolder::Read(folder.Path() / "out.txt");
    std::ifstream trace(folder.Path() / "trace.jsonl");
    for (std::string line; std::getline(trace, line);)
        run.trace.push_back(nlohmann::json::parse(line));
    const auto prefs = nlohmann::json::parse(TempFolder::Read(folder.Path() / "data" / "prefs.json"));
    run.levels = nlohmann::json::parse(prefs.at("LEVELS_STATE").get<std::string>());
    run.balance = nlohmann::json::parse(prefs.at("BALANCE_STATE").get<std::string>());
    return run;
}

size_t Count(const LevelRun& run, const std::string& event) {
    size_t count = 0;
    for (const auto& line : run.trace)
        count += line.at("event") == event;
    return count;
}

int Saved(const LevelRun& run, const std::string& levelId, const char* field) {
    for (const auto& level : run.levels.at("levelStatesList"))
        if (level.at("LevelId") == levelId) return level.at(field).get<int>();
    ADD_FAILURE() << "no saved state for level " << levelId;
    return -1;
}
int State(const LevelRun& run, const std::string& levelId) { return Saved(run, levelId, "State"); }

nlohmann::json Shipped(const char* config) {
    std::ifstream in(std::string(PATHKEEP_TEST_ASSET_DIR) + "/Configs/" + config);
    return nlohmann::json::parse(in);
}
// An entry of a shipped list of { "key"/"id": ..., ... } objects.
nlohmann::json Entry(const nlohmann::json& list, const char* keyField, const std::string& key) {
    for (const auto& entry : list)
        if (entry.at(keyField) == key) return entry;
    ADD_FAILURE() << "no shipped entry " << key;
    return {};
}

// The analytics outbox's events of one name, in the order they were queued.
std::vector<nlohmann::json> Outbox(const TempFolder& folder, const std::string& event) {
    std::ifstream in(folder.Path() / "data" / "analytics" / "outbox.jsonl");
    std::vector<nlohmann::json> found;
    for (std::string line; std::getline(in, line);) {
        auto entry = nlohmann::json::parse(line);
        if (entry.at("event") == event) found.push_back(entry.at("properties"));
    }
    return found;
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

TEST(LevelScriptsTest, TheLoopScriptWinsTwoLevelsFromTheMapWithABoughtBoosterAndReturnsToTheMap) {
    TempFolder folder;
    const LevelRun run = Play(folder, "loop.txt", "");
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(Finished(run), (std::vector<bool>{true, true}));
    EXPECT_EQ(Count(run, "ApplyBooster"), 1u) << "the bought bomb was dropped";
    EXPECT_EQ(Count(run, "StartMap"), 2u) << "started on the map and came back to it";
    EXPECT_EQ(State(run, "000"), 2);
    EXPECT_EQ(State(run, "001"), 2);
    EXPECT_EQ(State(run, "002"), 1);
    EXPECT_GE(Saved(run, "000", "CollectedStarsCount"), 0);
    EXPECT_GE(Saved(run, "001", "CollectedStarsCount"), 0);

    // The start, less the bomb, plus both levels' rewards.
    const auto levels = Shipped("LevelsConfig.json").at("levelsList");
    const auto crystals = [](const nlohmann::json& price) { return price.at("HardCurrency").get<int>(); };
    EXPECT_EQ(crystals(run.balance.at("Balance")),
              crystals(Shipped("CurrencyConfig.json").at("startBalance")) -
                  Entry(Shipped("BoostersConfig.json").at("boostersDict"), "key", "BOMB")
                      .at("value")
                      .at("hardCurrency")
                      .get<int>() +
                  crystals(Entry(levels, "id", "000").at("reward")) +
                  crystals(Entry(levels, "id", "001").at("reward")));

    const auto starts = Outbox(folder, "start_lvl");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].at("lvl"), "000");
    EXPECT_EQ(starts[1].at("lvl"), "001");
    const auto passes = Outbox(folder, "pass_lvl");
    ASSERT_EQ(passes.size(), 2u);
    for (size_t i = 0; i < passes.size(); ++i) {
        const std::string level = i == 0 ? "000" : "001";
        EXPECT_EQ(passes[i].at("lvl"), level);
        // The saved star index is the stars earned less one.
        EXPECT_EQ(passes[i].at("stars").get<int>(), Saved(run, level, "CollectedStarsCount") + 1);
    }
    for (const char* shot : {"win-window.png", "start-level-window.png", "map-after-loop.png"})
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / shot)) << shot;
}

} // namespace
