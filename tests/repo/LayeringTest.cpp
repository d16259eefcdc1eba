/*
 * Runs the include-graph script as a separate process, once on the real source tree, which must
 * pass, and once on a small made-up tree that breaks two layer rules. The script's exit status and
 * its text are both checked.
 */
#include "e2e/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string IncludeGraph = std::string(PATHKEEP_SOURCE_DIR) + "/scripts/include-graph";

ShellResult CheckLayers(const fs::path& root) {
    // Error output is merged in, so a failed expectation also prints what the script complained
    // about.
    return Shell("python3 " + Quoted(IncludeGraph) + " --check --root " + Quoted(root.string()) + " 2>&1");
}

void WriteSource(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // script reads it.
    std::ofstream(path) << text;
}

TEST(LayeringTest, TheShippedFoldersKeepTheirLayers) {
    const ShellResult result = CheckLayers(PATHKEEP_SOURCE_DIR);
    EXPECT_EQ(result.status, 0) << result.output;
}

// A checkout whose foundations include a feature, and whose engine includes the game, is refused with
// both faults named.
TEST(LayeringTest, AnIncludeAgainstTheLayersIsRefusedAndNamed) {
    const fs::path root = fs::temp_directory_path() / ("pathkeep-layers-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run may be in the way.
    fs::remove_all(root);
    WriteSource(root / "game/towers/Tower.h", "#pragma once\n");
    WriteSource(root / "game/core/Clock.h", "#pragma once\n#include \"towers/Tower.h\"\n");
    WriteSource(root / "engine/src/World.cpp", "#include \"engine/World.h\"\n#include \"core/Clock.h\"\n");

    const ShellResult result = CheckLayers(root);
    // Removed before the expectations, which need only the captured result.
    fs::remove_all(root);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("core/ includes towers/"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("engine/src/World.cpp includes the game's core/Clock.h"), std::string::npos)
        << result.output;
}

} // namespace
