/*
 * Checks how asset paths are resolved under a root folder and how files there are read and parsed,
 * including the exact errors. The root is shared static state, so the fixture points it at a
 * temporary folder for each test and resets it afterwards. Bad paths raise invalid_argument, while
 * files that cannot be read or parsed raise runtime_error.
 */
#include "engine/Assets.h"

#include "engine/TempFolder.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Engine::Assets;
using testing::HasSubstr;

namespace {

class AssetsTest : public testing::Test {
protected:
    AssetsTest() { Assets::SetRoot(folder.Path()); }
    // The body runs before the folder member is destroyed, so the root is reset while its folder
    // still exists.
    ~AssetsTest() override { Assets::SetRoot({}); }

    TempFolder folder;
};

TEST_F(AssetsTest, RefusesPathsOutsideTheRoot) {
    // This file lies inside the root, so a resolver that merely dropped the leading ".." of "../x"
    // would find it instead of refusing.
    folder.Write("x", "outside-looking");
    // Backslashes count as separators. In "a/../../b" the first ".." returns to the root and the
    // second leaves it; "Configs/.." names the root itself and is refused too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/etc/passwd", "asset path must be relative: /etc/passwd"},
        {"\\etc\\passwd", "asset path must be relative: \\etc\\passwd"},
        {"../x", "asset path leaves the asset root: ../x"},
        {"a/../../b", "asset path leaves the asset root: a/../../b"},
        {"Configs/..", "asset path leaves the asset root: Configs/.."},
        {"..\\x", "asset path leaves the asset root: ..\\x"},
        {"", "asset path is empty"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        try {
            Assets::Resolve(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
        // Exists throws for a bad path rather than answering false, which is kept for legal paths
        // with no file there.
        EXPECT_THROW(Assets::Exists(path), std::invalid_argument);
        EXPECT_THROW(Assets::ReadText(path), std::invalid_argument);
    }
}

TEST_F(AssetsTest, ReadsNestedAssetsUnderTheRoot) {
    const auto file = folder.Write("Configs/Levels/Level1.json", R"({"waves": 3})");
    EXPECT_EQ(Assets::Resolve("Configs/Levels/Level1.json"), file);
    EXPECT_TRUE(Assets::Exists("Configs\\Levels\\Level1.json"));
    EXPECT_FALSE(Assets::Exists("Configs/Levels"));
    EXPECT_EQ(Assets::ReadText("Configs/./Levels/Level1.json"), R"({"waves": 3})");
    // LoadJson takes the path without its extension and adds ".json", which is why the error below
    // names Missing.json.
    EXPECT_EQ(Assets::LoadJson("Configs/Levels/Level1").at("waves"), 3);

    try {
        Assets::LoadJson("Configs/Missing");
        ADD_FAILURE() << "loaded a missing asset";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "cannot read asset Configs/Missing.json");
    }
    EXPECT_THROW(Assets::ReadText("Configs/Levels"), std::runtime_error);
}

TEST_F(AssetsTest, JsonErrorNamesTheFileAndThePosition) {
    folder.Write("Configs/MainConfig.json", "{\n  \"levelsConfig\": \"Configs/Levels\",\n  \"towers\": }\n");
    try {
        Assets::LoadJson("Configs/MainConfig");
        ADD_FAILURE() << "parsed malformed JSON";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr("Configs/MainConfig.json"));
        // The stray brace is the 13th character of the third line: two spaces, eight for the
        // quoted key, a colon and a space come before it.
        EXPECT_THAT(message, HasSubstr("line 3, column 13"));
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    // A number past a double's range is an error of the file too, not one the caller cannot catch.
    folder.Write("Configs/Huge.json", "{\"totalLives\": 1e400}");
    try {
        Assets::LoadJson("Configs/Huge");
        ADD_FAILURE() << "parsed 1e400";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot parse asset Configs/Huge.json: number overflow parsing '1e400'");
    }
}

} // namespace
