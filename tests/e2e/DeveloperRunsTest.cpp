/*
 * Starts the real game headless with --ticks 600 and judges it by its exit status, its error
 * lines, its saved preferences and its event trace. Start runs the command inside a temporary
 * folder, where the tests prepare the data beforehand and pick up the results afterwards. The
 * tests cover start-ups on broken configs and the two flags that clear the progress and open all
 * levels.
 */
#include "engine/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1; // the exit status; the shell reports a death by signal as 128 + the signal
    std::string output;
};

// The game headless in `folder`, on the asset root `assets`, with its data in `folder`/data.
GameRun Start(const TempFolder& folder, const fs::path& assets, const std::string& flags) {
    // The change of folder comes first, so that data, trace.jsonl and out.txt, all relative names,
    // land in the test's folder. A relative asset path would be resolved from there too. The flags
    // go in unquoted, so one string can hold several of them.
    const std::string command = "cd '" + folder.Path().string() + "' && '" + PATHKEEP_BINARY +
                                "' --headless --ticks 600 --assets '" + assets.string() +
                                "' --data-dir data --trace-events trace.jsonl " + flags + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    GameRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TempFolder::Read(folder.Path() / "out.txt");
    return run;
}

// Keeps just the lines that begin with the tag; an "[error]" further along a line does not count.
std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) lines.push_back(line);
    return lines;
}

nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(TempFolder::Read(file)); }

// A start-up that cannot complete ends with its one message and status 1, never with a signal, and no
// scene component runs: not one game event is fired.
TEST(DeveloperRunsTest, ABrokenConfigEndsTheStartUpWithItsMessageAndStatusOne) {
    TempFolder folder;
    const fs::path assets = folder.Path() / "assets";
    fs::copy(PATHKEEP_TEST_ASSET_DIR, assets, fs::copy_options::recursive);
    const fs::path mainConfig = assets / "Configs/MainConfig.json";
    const fs::path levelsConfig = assets / "Configs/LevelsConfig.json";
    // The shipped texts are kept in memory so that each case is built from intact configs and not
    // from what the case before left on disk.
    const std::string shippedMain = TempFolder::Read(mainConfig);
    const std::string shippedLevels = TempFolder::Read(levelsConfig);

    struct Case {
        std::string what;
        std::string mainConfig; // empty: no MainConfig at all
        std::string levelsConfig;
        std::string message;
    };
    std::vector<Case> cases;
    // The messages are compared whole, so their uneven wording and capitals must stay exactly as
    // the game prints them.
    const std::pair<const char*, const char*> fields[] = {
        {"windowsConfig", "windows config is null"},
        {"soundsConfig", "sounds Config is null"},
        {"levelsConfig", "levelsConfig is null"},
        {"currencyConfig", "currencyConfig is null"},
        {"towersConfig", "towersConfig is null"},
        {"scenesConfig", "scenesConfig is null"},
        {"enemysConfig", "enemysConfig is null"},
        {"levelLivesConfig", "levelLivesConfig is null"},
        {"levelTowerUpgradeConfig", "levelTowerUpgradeConfig is null"},
        {"boostersConfig", "boostersConfig is null"}};
    for (const auto& [field, message] : fields) {
        nlohmann::json root = nlohmann::json::parse(shippedMain);
        // Erasing a key that does not exist does nothing, so after a renaming the case would run
        // on an intact config. This check stops the test there and names the field.
        ASSERT_TRUE(root.contains(field)) << field;
        root.erase(field);
        cases.push_back({std::string("without ") + field, root.dump(), shippedLevels, message});
    }
    cases.push_back(
        {"without MainConfig", "", shippedLevels, "cant find main config by path: Configs/MainConfig"});
    nlohmann::json malformed = nlohmann::json::parse(shippedMain);
    // A number keeps the file valid JSON, so the failure has to come from the check of the field's
    // type and not from the parser.
    malformed["towersConfig"] = 7;
    cases.push_back({"a field of the wrong type", malformed.dump(), shippedLevels,
                     "config Configs/MainConfig, field towersConfig: expected a string, found 7"});
    nlohmann::json noLevels = nlohmann::json::parse(shippedLevels);
    noLevels["levelsList"] = nlohmann::json::array();
    cases.push_back({"no level", shippedMain, noLevels.dump(), "levelsConfig has an empty levelsList"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed for every case, then written again unless the case is the one that runs without
        // the file.
        fs::remove(mainConfig);
        if (!c.mainConfig.empty()) folder.Write(mainConfig, c.mainConfig);
        folder.Write(levelsConfig, c.levelsConfig);
        // A trace left by the previous case must not be taken for this one's.
        fs::remove(folder.Path() / "trace.jsonl");
        const GameRun run = Start(folder, assets, "");
        EXPECT_EQ(run.status, 1) << run.output;
        // The whole list is compared, so a second error line fails the case just as a missing or
        // different one does.
        EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>{"[error] " + c.message}) << run.output;
        EXPECT_EQ(TempFolder::Read(folder.Path() / "trace.jsonl"), "");
    }
}

TEST(DeveloperRunsTest, ClearProgressErasesEverythingAndQuitsAtOnce) {
    TempFolder folder;
    // The run starts with saved progress, so that an empty result shows the flag erased something.
    // Each record is itself JSON stored as a string inside the outer object, which is why the
    // values are written as raw strings.
    folder.Write("data/prefs.json",
                 nlohmann::json{{"MIGRATOR_STATE", R"({"Version":"1.0.5"})"},
                                {"PLAYER_STATE", R"({"ActiveLevelId":"001"})"},
                                {"BALANCE_STATE", R"({"Balance":{"HardCurrency":3,)"
                                                  R"("SoftCurrency":0},"StartBalanceApplyed":true})"}}
                     .dump());
    const GameRun run = Start(folder, PATHKEEP_TEST_ASSET_DIR, "--clear-progress");
    ASSERT_EQ(run.status, 0) << run.output;
    // The file must still be there and hold an empty object; a missing file would not parse.
    EXPECT_EQ(ReadJson(folder.Path() / "data/prefs.json"), nlohmann::json::object());
    // It quits on the first frame, before the map has shown itself.
    EXPECT_EQ(TempFolder::Read(folder.Path() / "trace.jsonl").find("StartMap"), std::string::npos);
}

TEST(DeveloperRunsTest, OpenAllLevelsUnlocksEveryLevelAndShowsTheMapAgain) {
    TempFolder folder;
    const GameRun run = Start(folder, PATHKEEP_TEST_ASSET_DIR, "--open-all-levels");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json prefs = ReadJson(folder.Path() / "data/prefs.json");
    // The record is a string within the preferences, so it needs a second parse.
    const auto levels = nlohmann::json::parse(prefs.at("LEVELS_STATE").get<std::string>());
    std::ifstream config(std::string(PATHKEEP_TEST_ASSET_DIR) + "/Configs/LevelsConfig.json");
    const auto shipped = nlohmann::json::parse(config).at("levelsList");
    std::vector<int> states;
    for (const auto& level : levels.at("levelStatesList"))
        states.push_back(level.at("State").get<int>());
    // Comparing with a full list checks the number of levels too: each shipped level has one saved
    // state, and each state is 1.
    EXPECT_EQ(states, std::vector<int>(shipped.size(), 1));
    // This record is compared as text and not parsed, so its spacing counts as well. If the last
    // shipped id were 039, it would have to read {"ActiveLevelId":"039"}.
    EXPECT_EQ(prefs.at("PLAYER_STATE"),
              R"({"ActiveLevelId":")" + shipped.back().at("id").get<std::string>() + R"("})")
        << "the last level that was locked";
    std::ifstream trace(folder.Path() / "trace.jsonl");
    int maps = 0;
    // The comparison adds 1 for a StartMap event and 0 for any other.
    for (std::string line; std::getline(trace, line);)
        maps += nlohmann::json::parse(line).at("event") == "StartMap";
    EXPECT_EQ(maps, 2) << "the start-up's map, then the map shown again";
}

} // namespace
