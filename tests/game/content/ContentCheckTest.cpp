/*
 * Runs the content checker over the shipped assets, which must give no problems, and then over
 * copies damaged on purpose, which must give the expected ones. Each damaged case pairs an edit
 * with the starts of the report lines it should cause. The check takes no path, so the asset root
 * or the edited copy has to be in place before it runs.
 */
#include "content/ContentCheck.h"

#include "engine/Assets.h"

#include "engine/TempFolder.h"
#include "game/content/ContentCopy.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TD::Game::Content::ContentCheck;
using TD::Game::Content::ContentReport;

std::vector<std::string> Lines(const ContentReport& report) {
    std::vector<std::string> lines;
    for (const auto& problem : report.problems)
        lines.push_back(problem.Line());
    return lines;
}

// Puts each line on its own indented row below the failure message; an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

TEST(ContentCheckTest, TheShippedContentHasNoProblem) {
    Engine::Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR);
    const ContentReport report = ContentCheck::Run();
    EXPECT_TRUE(report.problems.empty()) << Joined(Lines(report));
    // Without this, a run that read no levels at all could pass for having no problems.
    EXPECT_GT(report.levels, 0u);
    EXPECT_GE(report.roads, report.levels) << "every level on a road of its own";
}

// Each broken copy is reported with its file and field; every problem at once, not only the first.
TEST(ContentCheckTest, EveryProblemOfABrokenCopyIsNamedWithItsFileAndField) {
    using Json = nlohmann::json;
    // The first group of a level's first wave.
    auto group = [](Json& levels, size_t level) -> Json& {
        // The outer wavesInfo lists the waves, and the inner one lists the groups of a wave. The
        // lambda's Json& return type matters: plain auto would return a copy, and assignments
        // through it would be lost.
        return levels["levelsList"][level]["wavesInfo"][0]["wavesInfo"][0];
    };
    struct Case {
        const char* what;
        // Applies the damage to a fresh copy; one case may edit several files.
        std::function<void(const ContentCopy&)> breakIt;
        std::vector<std::string> expected;
    };
    // Expected texts are line starts. Some stop early, such as "Roads/VAR2 has ", which leaves the
    // rest of the message free to change.
    const Case cases[] = {
        {"an unknown enemy kind and an unknown road type, in two levels",
         [&](const ContentCopy& copy) {
             copy.Edit("Configs/LevelsConfig", [&](Json& levels) {
                 group(levels, 0)["enemyType"] = "VAR99";
                 levels["levelsList"][2]["roadType"] = "VAR41";
             });
         },
         {"config Configs/LevelsConfig, field levelsList[0].wavesInfo[0].wavesInfo[0].enemyType: expected a "
          "member name of EnemyType, found \"VAR99\"",
          "config Configs/LevelsConfig, field levelsList[2].roadType: expected a member name of RoadType, "
          "found "
          "\"VAR41\""}},
        {"a kind the enemy config lacks, a road type without a road, a road index past the spawn points",
         [&](const ContentCopy& copy) {
             copy.Edit("Configs/EnemysConfig", [](Json& enemies) {
                 Json& list = enemies["enemysDict"];
                 // The size is read again on each pass, so the loop stays in range after an erase.
                 for (size_t i = 0; i < list.size(); ++i)
                     if (list[i]["key"] == "VAR1") list.erase(i);
             });
             copy.Edit("Configs/LevelsConfig", [&](Json& levels) {
                 // Points the group at the kind just removed, so the reference is broken whatever
                 // kind the level used before.
                 group(levels, 0)["enemyType"] = "VAR1";
                 group(levels, 1)["roadIndex"] = 7;
                 // Level 2 is the one reported for this, as its road type loses its entry.
                 Json& roads = levels["roadPrefabsDict"];
                 for (size_t i = 0; i < roads.size(); ++i)
                     if (roads[i]["key"] == "VAR3") roads.erase(i);
             });
         },
         {"config Configs/LevelsConfig, field levelsList[0].wavesInfo[0].wavesInfo[0].enemyType: enemysDict "
          "has no VAR1",
          "config Configs/LevelsConfig, field levelsList[1].wavesInfo[0].wavesInfo[0].roadIndex: road "
          "Roads/VAR2 has ",
          "config Configs/LevelsConfig, field levelsList[2].roadType: roadPrefabsDict has no road VAR3"}},
        {"a level spot missing from the map",
         [](const ContentCopy& copy) {
             copy.Edit("Maps/Campaign", [](Json& map) { map["worlds"][0]["levelSpots"].erase(0); });
         },
         {"config Maps/Campaign, field worlds: "}},
        {"a tower place outside the view, a path leaving the field, art that does not exist",
         [](const ContentCopy& copy) {
             copy.Edit("Roads/VAR1", [](Json& road) {
                 // The values reappear in the expected message, where -2.0 is printed as -2.
                 road["towerPlaces"][0] = {{"x", 9.2}, {"y", -2.0}};
                 road["spawnPoints"][0]["path"][1]["y"] = 6.5;
                 road["ground"] = "Art/Level/ground_lava.svg";
             });
         },
         {"config Roads/VAR1, field ground: no art Art/Level/ground_lava.svg",
          "config Roads/VAR1, field spawnPoints[0].path[1]: ",
          "config Roads/VAR1, field towerPlaces[0]: the tower place at (9.2, -2) leaves the view"}},
        {"no tower place reaching a path's end",
         [](const ContentCopy& copy) {
             // Drops the tower places within 4 units of the path's end, including one at exactly
             // 4. With the end at (0, 0), a place at (3, 2) is about 3.6 away and goes, while (3,
             // 3) is about 4.2 away and stays.
             copy.Edit("Roads/VAR1", [](Json& road) {
                 const Json end = road["spawnPoints"][0]["path"].back();
                 // Starts as an explicit array because a default Json is null, and null would be
                 // written if no place were kept.
                 Json kept = Json::array();
                 for (const Json& place : road["towerPlaces"])
                     if (std::hypot(place["x"].get<float>() - end["x"].get<float>(),
                                    place["y"].get<float>() - end["y"].get<float>()) > 4)
                         kept.push_back(place);
                 road["towerPlaces"] = kept;
             });
         },
         {"config Roads/VAR1, field spawnPoints[0].path: no tower place within "}},
        {"an enemy kind without a drawn figure, a window without a template",
         [](const ContentCopy& copy) {
             copy.Edit("Configs/EnemysConfig",
                       [](Json& enemies) { enemies["enemysDict"][0]["value"]["prefab"] = "Enemies/dragon"; });
             copy.Edit("Configs/WindowsConfig",
                       [](Json& windows) { windows["windows"][0]["Origin"] = "Windows/Missing"; });
         },
         {"config Configs/EnemysConfig, field enemysDict[0].value.prefab: no enemy template Enemies/dragon",
          "config Configs/WindowsConfig, field windows[0].Origin: no window template Windows/Missing"}},
        {"level ids out of their order",
         [](const ContentCopy& copy) {
             copy.Edit("Configs/LevelsConfig", [](Json& levels) {
                 // One swap puts two ids out of place, so two lines are expected.
                 std::swap(levels["levelsList"][1]["id"], levels["levelsList"][2]["id"]);
             });
         },
         {"config Configs/LevelsConfig, field levelsList[1].id: level id 002 stands at position 1, where id "
          "001 "
          "belongs",
          "config Configs/LevelsConfig, field levelsList[2].id: level id 001 stands at position 2, where id "
          "002 "
          "belongs"}},
        {"a file that is not JSON, and a config the root does not name",
         [](const ContentCopy& copy) {
             // Written as raw text because the result must not parse. Write takes the file name
             // with its extension, while Edit takes the config path without it.
             copy.folder.Write("Roads/VAR2.json", "{\"ground\": ");
             copy.Edit("Configs/MainConfig", [](Json& root) { root.erase("soundsConfig"); });
         },
         {"config Configs/MainConfig, field soundsConfig: is missing", "config Roads/VAR2: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps one case's damage out of the next, and it stays alive
        // while the check runs.
        ContentCopy copy;
        c.breakIt(copy);
        const std::vector<std::string> lines = Lines(ContentCheck::Run());
        for (const std::string& expected : c.expected) {
            // Neither the order of the lines nor extra lines matter, since one fault may lead to
            // further reports.
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                // Searching backwards from position 0 can match only at the start, so this tests
                // for a prefix without scanning the whole line.
                return line.rfind(expected, 0) == 0;
            });
            EXPECT_TRUE(found) << "no line starting\n  " << expected << "\nin" << Joined(lines);
        }
    }
}

} // namespace
