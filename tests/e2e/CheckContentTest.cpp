#include "engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Checked {
    int status = -1;
    std::string output;
};

Checked CheckContent(const TempFolder& folder, const fs::path& assets) {
    const std::string command = "'" + std::string(PATHKEEP_BINARY) + "' --check-content --assets '" +
                                assets.string() + "' > '" + (folder.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::Read(folder.Path() / "out.txt")};
}

TEST(CheckContentTest, TheShippedContentPassesAndABrokenCopyFailsNamingEachProblem) {
    TempFolder folder;
    const Checked shipped = CheckContent(folder, PATHKEEP_TEST_ASSET_DIR);
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_EQ(shipped.output.rfind("content ok: ", 0), 0u) << shipped.output;

    const fs::path copy = folder.Path() / "assets";
    fs::copy(PATHKEEP_TEST_ASSET_DIR, copy, fs::copy_options::recursive);
    fs::remove(copy / "Art" / "Level" / "ground_meadow.svg");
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

} // namespace
