/*
 * Replays a kept script for each campaign level and checks that it still wins with the stars its
 * header names. The replay tests are made from the .txt files found in the kept folder, so a level
 * without a file would simply get no replay. The first test closes that gap by asking for one file
 * per level of the shipped config.
 */
#include "e2e/HeadlessRun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path KeptPlays = fs::path(PATHKEEP_SOURCE_DIR) / "tests" / "e2e" / "levels";

// The header `make balance` writes: "# level: 000", "# seed: 0", "# stars: 3".
struct KeptPlay {
    std::string level;
    std::string seed;
    int stars = 0;
};

KeptPlay Header(const fs::path& file) {
    KeptPlay play;
    std::ifstream in(file);
    // The header ends at the first line that does not start with "#"; such lines further down are
    // not read.
    for (std::string line; std::getline(in, line) && line.rfind("#", 0) == 0;) {
        auto field = [&](const char* name, std::string& out) {
            const std::string prefix = std::string("# ") + name + ": ";
            if (line.rfind(prefix, 0) == 0) out = line.substr(prefix.size());
        };
        std::string stars;
        field("level", play.level);
        field("seed", play.seed);
        field("stars", stars);
        // Without a stars line the field stays 0, which the replay test refuses as not a won play.
        if (!stars.empty()) play.stars = std::stoi(stars);
    }
    return play;
}

std::vector<std::string> PlayFiles() {
    std::vector<std::string> files;
    // This runs while the tests are being registered, and directory_iterator would throw on a
    // missing folder.
    if (fs::exists(KeptPlays))
        for (const auto& entry : fs::directory_iterator(KeptPlays))
            if (entry.path().extension() == ".txt") files.push_back(entry.path().filename().string());
    // The directory gives no fixed order; sorting keeps the tests in the same order everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(CampaignPlaysTest, EveryShippedLevelHasTheLevelBotsBestPlay) {
    std::ifstream config(fs::path(PATHKEEP_TEST_ASSET_DIR) / "Configs" / "LevelsConfig.json");
    const auto levels = nlohmann::json::parse(config).at("levelsList");
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        const std::string id = level.at("id").get<std::string>();
        EXPECT_TRUE(fs::exists(KeptPlays / (id + ".txt")))
            << "no kept play for level " << id << ": run make balance";
    }
}

class KeptPlayTest : public testing::TestWithParam<std::string> {};

// A change of content or behaviour that loses a level, or a star, fails here; make balance plays again.
TEST_P(KeptPlayTest, StillWinsWithItsStars) {
    const fs::path file = KeptPlays / GetParam();
    const KeptPlay kept = Header(file);
    ASSERT_FALSE(kept.level.empty()) << file << " names no level";
    ASSERT_GE(kept.stars, 1) << file << " is not a won play";
    TempFolder folder;
    const LevelRun run = Play(folder.Path(), file, kept.level, "--seed " + kept.seed);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Finished(run), std::vector<bool>{true}) << "level " << kept.level << " is no longer won";
    // The save holds a star index, one below the count in the header: a saved 2 matches "# stars:
    // 3".
    EXPECT_EQ(Saved(run, kept.level, "CollectedStarsCount") + 1, kept.stars) << "level " << kept.level;
}

INSTANTIATE_TEST_SUITE_P(Campaign, KeptPlayTest, testing::ValuesIn(PlayFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may not contain a dot, so the extension is dropped:
                             // 000.txt becomes Level000.
                             return "Level" + fs::path(info.param).stem().string();
                         });

} // namespace
