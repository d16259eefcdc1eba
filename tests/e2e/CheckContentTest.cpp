/*
 * Runs the game binary with --check-content on an asset folder and judges it by its exit status
 * and printed text. The shipped assets must pass as they are; the failures are made on copies in a
 * temporary folder, so the shipped files stay untouched. One test removes or replaces whole files,
 * the other breaks single fields from a table and looks for every row's message in the output of
 * one run.
 */
#include "engine/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Checked {
    // Stays -1 when the command does not exit normally, a value that matches neither the 0 nor the
    // 1 the tests expect.
    int status = -1;
    std::string output;
};

Checked CheckContent(const TempFolder& folder, const fs::path& assets) {
    // Both output streams go into one file, so a message is found whichever stream it was printed
    // to. The quotes keep paths with spaces in one piece. A second call with the same folder
    // overwrites out.txt.
    const std::string command = "'" + std::string(PATHKEEP_BINARY) + "' --check-content --assets '" +
                                assets.string() + "' > '" + (folder.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(folder.Path() / "out.txt")};
}

TEST(CheckContentTest, TheShippedContentPassesAndABrokenCopyFailsNamingEachProblem) {
    TempFolder folder;
    const Checked shipped = CheckContent(folder, PATHKEEP_TEST_ASSET_DIR);
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    // Looking back from position 0 can only match at the start, so this asks for a prefix, not for
    // the text somewhere in the output.
    EXPECT_EQ(shipped.output.rfind("content ok: ", 0), 0u) << shipped.output;

    const fs::path copy = folder.Path() / "assets";
    fs::copy(PATHKEEP_TEST_ASSET_DIR, copy, fs::copy_options::recursive);
    fs::remove(copy / "Art" / "Level" / "ground_meadow.svg");
    // This is valid JSON of the wrong shape, so it gets through parsing and must be caught by the
    // check for an object.
    folder.Write("assets/Maps/Campaign.json", "[]");
    const Checked broken = CheckContent(folder, copy);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("config Roads/VAR1, field ground: no art Art/Level/ground_meadow.svg\n"),
              std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find("config Maps/Campaign: expected an object"), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find(" content problems\n"), std::string::npos) << broken.output;
}

using Json = nlohmann::ordered_json;

// One broken field per row, all in one copy: the check names every one of them in a single run.
struct Breakage {
    std::string file;
    std::function<void(Json&)> edit;
    std::string named;
};

// Reads, changes and writes back one file. Both streams are temporaries that close at the end of
// their statement, so the file is complete before another row, or the game, reads it.
void Edit(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(std::ifstream(file));
    edit(json);
    std::ofstream(file) << json.dump(2);
}

TEST(CheckContentTest, EachKindOfBrokenContentIsNamedWithItsFileAndField) {
    // Rows that share a file are applied one after the other to the same copy, so they break
    // different levels and do not undo each other. The text in a row may be just the beginning of
    // the message, as in the row for levelsList[1], which stops before naming the field inside the
    // level.
    const std::vector<Breakage> table = {
        {"Configs/LevelsConfig.json",
         [](Json& j) { j["levelsList"][0]["wavesInfo"][0]["wavesInfo"][0]["enemyType"] = "NO_SUCH_KIND"; },
         "config Configs/LevelsConfig, field levelsList[0].wavesInfo[0].wavesInfo[0].enemyType"},
        {"Configs/LevelsConfig.json", [](Json& j) { j["levelsList"][1]["roadType"] = "VAR99"; },
         "config Configs/LevelsConfig, field levelsList[1]"},
        {"Configs/LevelsConfig.json",
         [](Json& j) { j["levelsList"][2]["wavesInfo"][0]["wavesInfo"][0]["roadIndex"] = 7; },
         "config Configs/LevelsConfig, field levelsList[2].wavesInfo[0].wavesInfo[0].roadIndex"},
        {"Roads/VAR4.json",
         [](Json& j) {
             j["towerPlaces"][0] = {{"x", 40.0}, {"y", 0.0}};
         },
         "config Roads/VAR4, field towerPlaces[0]: the tower place at (40, 0) leaves the view"},
        {"Roads/VAR5.json",
         [](Json& j) {
             j["spawnPoints"][0]["path"][1] = {{"x", 0.0}, {"y", 30.0}};
         },
         "config Roads/VAR5, field spawnPoints[0].path[1]: (0, 30) leaves the field"},
        {"Maps/Campaign.json", [](Json& j) { j["worlds"][0]["levelSpots"].erase(0); },
         "config Maps/Campaign, field worlds: 39 level spots for 40 levels"},
        {"Roads/VAR6.json", [](Json& j) { j["gate"] = "Art/Scenery/no_such_gate.svg"; },
         "config Roads/VAR6, field gate: no art Art/Scenery/no_such_gate.svg"},
    };
    TempFolder folder;
    const fs::path copy = folder.Path() / "assets";
    fs::copy(PATHKEEP_TEST_ASSET_DIR, copy, fs::copy_options::recursive);
    for (const Breakage& row : table)
        Edit(copy / row.file, row.edit);

    const Checked broken = CheckContent(folder, copy);
    EXPECT_EQ(broken.status, 1) << broken.output;
    for (const Breakage& row : table)
        EXPECT_NE(broken.output.find(row.named), std::string::npos) << row.named << "\nnot in:\n"
                                                                    << broken.output;
}

} // namespace
