/*
 * Runs the template check over the shipped content, then over copies with one value broken, and
 * compares the whole error text. The fixture copies the assets into a temp folder and points the
 * asset root there. Set edits one value in a file, and CheckError loads the configuration afresh
 * and turns the outcome into a string, so an edit must come before the call that is to notice it.
 */
#include "start/TemplateCheck.h"

#include "engine/Assets.h"
#include "engine/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path builtAssets = PATHKEEP_TEST_ASSET_DIR;

// The configs and roads copied into a temp asset root, so single values can be broken.
class TemplateCheckTest : public testing::Test {
protected:
    TemplateCheckTest() {
        for (const char* part : {"Configs", "Roads", "Art"})
            std::filesystem::copy(builtAssets / part, folder.Path() / part,
                                  std::filesystem::copy_options::recursive);
        Engine::Assets::SetRoot(folder.Path());
    }
    // The asset root is global, so it goes back to the built assets before the temp folder is
    // removed.
    ~TemplateCheckTest() override { Engine::Assets::SetRoot(builtAssets); }

    // A null value takes the list entry out.
    void Set(const std::string& file, const char* pointer, const nlohmann::json& value) {
        nlohmann::json json = nlohmann::json::parse(TempFolder::Read(folder.Path() / file));
        const nlohmann::json::json_pointer at(pointer);
        // Assigning through a pointer that leads nowhere would quietly add a new field, and the
        // case would break nothing. The assertion leaves only this method, not the calling test.
        ASSERT_TRUE(json.contains(at)) << pointer;
        // For "/enemysDict/1" the parent is the list and the last part is its index, so entry 1 is
        // erased and later entries move up by one.
        if (value.is_null())
            json[at.parent_pointer()].erase(std::stoul(at.back()));
        else
            json[at] = value;
        folder.Write(file, json.dump());
    }
    // Gives the message of a runtime_error, or "no error" when the check passes. Exceptions of
    // other types go on to the test.
    std::string CheckError() {
        auto config = Core::Configs::ConfigHolder::Load("Configs/MainConfig");
        config->CreateInstance(); // tower places fill their menus from it, as at start-up
        try {
            TD::Game::TemplateCheck::Run(*config);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    TempFolder folder;
};

TEST_F(TemplateCheckTest, TheShippedContentBuilds) { EXPECT_EQ(CheckError(), "no error"); }

TEST_F(TemplateCheckTest, ABrokenReferenceNamesTheFileAndTheField) {
    const struct {
        std::string file;
        const char* pointer;
        nlohmann::json value;
        std::string message;
    } cases[] = {
        {"Configs/LevelsConfig.json", "/levelsList/5/wavesInfo/0/wavesInfo/0/roadIndex", 5,
         "config Configs/LevelsConfig, field levelsList[5].wavesInfo[0].wavesInfo[0].roadIndex: road "
         "Roads/VAR6 has 2 spawn points, no 5"},
        // Every kind is configured, so one is taken away: the goblins of the first wave.
        {"Configs/EnemysConfig.json", "/enemysDict/1", nullptr,
         "config Configs/LevelsConfig, field levelsList[0].wavesInfo[0].wavesInfo[0].enemyType: cant find "
         "enemy by type VAR1"},
        {"Configs/LevelsConfig.json", "/roadPrefabsDict/0/value", "Roads/Nowhere",
         "config Configs/LevelsConfig, field levelsList[0].roadType: road Roads/Nowhere: unknown template: "
         "Roads/Nowhere"},
        {"Roads/VAR3.json", "/spawnPoints/0/path", nlohmann::json::array({{{"x", 0}, {"y", 0}}}),
         "config Configs/LevelsConfig, field levelsList[2].roadType: road Roads/VAR3: config Roads/VAR3, "
         "field "
         "spawnPoints[0].path: needs the spawn point and a waypoint"},
        {"Configs/EnemysConfig.json", "/enemysDict/1/value/prefab", "Enemies/Nobody",
         "config Configs/EnemysConfig, field enemysDict[1].value.prefab: enemy Enemies/Nobody: unknown "
         "template: "
         "Enemies/Nobody"},
        {"Configs/EnemysConfig.json", "/enemysDict/1/value/prefab", "Roads/VAR1",
         "config Configs/EnemysConfig, field enemysDict[1].value.prefab: enemy Roads/VAR1 has no enemy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        // The original text is kept and written back after the check, so each case starts from
        // intact content with a single fault in it.
        const std::string kept = TempFolder::Read(folder.Path() / c.file);
        Set(c.file, c.pointer, c.value);
        EXPECT_EQ(CheckError(), c.message);
        folder.Write(c.file, kept);
    }
}

} // namespace
