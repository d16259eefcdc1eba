/*
 * Plays whole levels in the headless game from kept input scripts and checks the result in the
 * events of the run, the state saved per level and the files left in the temporary folder. Each
 * test makes its own folder, runs Play there and stops on a non-zero exit status, since the later
 * checks read what a finished run leaves. The wave count, prices and rewards expected here come
 * from the shipped configs, so those expectations follow a change to the game's data.
 */
#include "e2e/HeadlessRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int State(const LevelRun& run, const std::string& levelId) { return Saved(run, levelId, "State"); }

nlohmann::json Shipped(const char* config) {
    std::ifstream in(std::string(PATHKEEP_TEST_ASSET_DIR) + "/Configs/" + config);
    return nlohmann::json::parse(in);
}
// An entry of a shipped list of { "key"/"id": ..., ... } objects.
nlohmann::json Entry(const nlohmann::json& list, const char* keyField, const std::string& key) {
    // Returns the first match; comparing the JSON value with a string is false for a field of
    // another type.
    for (const auto& entry : list)
        if (entry.at(keyField) == key) return entry;
    // A missing key fails the test but does not end it: the null value returned makes a following
    // `.at(...)` throw.
    ADD_FAILURE() << "no shipped entry " << key;
    return {};
}

// The analytics outbox's events of one name, in the order they were queued.
std::vector<nlohmann::json> Outbox(const TempFolder& folder, const std::string& event) {
    std::ifstream in(folder.Path() / "data" / "analytics" / "outbox.jsonl");
    std::vector<nlohmann::json> found;
    // One JSON object per line; a line that does not parse throws and so fails the test.
    for (std::string line; std::getline(in, line);) {
        auto entry = nlohmann::json::parse(line);
        if (entry.at("event") == event) found.push_back(entry.at("properties"));
    }
    return found;
}

// How many waves the config gives level 000, or 0 when that level is absent, so the comparison
// with StartWave events would then fail unless no wave started.
size_t WaveCount() {
    std::ifstream file(std::string(PATHKEEP_TEST_ASSET_DIR) + "/Configs/LevelsConfig.json");
    const auto config = nlohmann::json::parse(file);
    for (const auto& level : config.at("levelsList"))
        if (level.at("id") == "000") return level.at("wavesInfo").size();
    return 0;
}

TEST(LevelScriptsTest, TheWinScriptBuildsStartsEveryWaveAndWinsLevel000) {
    TempFolder folder;
    const LevelRun run = Play(folder.Path(), KeptScript("win-000.txt"));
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
    const LevelRun run = Play(folder.Path(), KeptScript("lose-000.txt"));
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(Count(run, "BuildTower"), 0u);
    EXPECT_EQ(Finished(run), std::vector<bool>{false});
    EXPECT_EQ(State(run, "000"), 1); // still ready, not completed
    EXPECT_EQ(State(run, "001"), 0); // still locked
}

TEST(LevelScriptsTest, TheLoopScriptWinsTwoLevelsFromTheMapWithABoughtBoosterAndReturnsToTheMap) {
    TempFolder folder;
    const LevelRun run = Play(folder.Path(), KeptScript("loop.txt"), "");
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(Finished(run), (std::vector<bool>{true, true}));
    EXPECT_EQ(Count(run, "ApplyBooster"), 1u) << "the bought bomb was dropped";
    EXPECT_EQ(Count(run, "StartMap"), 2u) << "started on the map and came back to it";
    EXPECT_EQ(State(run, "000"), 2);
    EXPECT_EQ(State(run, "001"), 2);
    EXPECT_EQ(State(run, "002"), 1);
    // The saved value is an index, so 0 already stands for one star.
    EXPECT_GE(Saved(run, "000", "CollectedStarsCount"), 0);
    EXPECT_GE(Saved(run, "001", "CollectedStarsCount"), 0);

    // The start, less the bomb, plus both levels' rewards.
    const auto levels = Shipped("LevelsConfig.json").at("levelsList");
    const auto crystals = [](const nlohmann::json& price) { return price.at("HardCurrency").get<int>(); };
    // With made-up numbers: a start of 50, a bomb at 20 and rewards of 5 and 10 would leave 50 -
    // 20 + 5 + 10 = 45.
    EXPECT_EQ(crystals(run.balance.at("Balance")),
              crystals(Shipped("CurrencyConfig.json").at("startBalance")) -
                  Entry(Shipped("BoostersConfig.json").at("boostersDict"), "key", "BOMB")
                      .at("value")
                      .at("hardCurrency")
                      .get<int>() +
                  crystals(Entry(levels, "id", "000").at("reward")) +
                  crystals(Entry(levels, "id", "001").at("reward")));

    // The outbox keeps the order of queueing, so the positions also prove that level 000 was
    // played before 001.
    const auto starts = Outbox(folder, "start_lvl");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].at("lvl"), "000");
    EXPECT_EQ(starts[1].at("lvl"), "001");
    const auto passes = Outbox(folder, "pass_lvl");
    ASSERT_EQ(passes.size(), 2u);
    // Two passes are certain here because of the assertion above; index 0 is level 000 and index 1
    // is level 001.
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
