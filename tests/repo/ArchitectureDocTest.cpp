/*
 * Compares tables in the architecture page with the source they describe, by pulling names out of
 * both as plain text with regular expressions. A new event or a reordered controller therefore
 * fails here until the page is updated.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string Read(const std::string& path) {
    std::ifstream file(std::string(PATHKEEP_SOURCE_DIR) + "/" + path);
    // Does not stop the function: an unreadable file gives an empty string, and the callers'
    // checks for empty lists go on from there.
    EXPECT_TRUE(file) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex regex(pattern);
    // Keeps capture group 1 of each match, so a pattern needs a group around the name.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), regex); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

const std::string Page = "docs/architecture.md";

TEST(ArchitectureDocTest, TheEventTableNamesEveryEventRecord) {
    const std::string page = Read(Page);
    const std::vector<std::string> events = Matches(Read("game/core/GameEvents.h"), R"re(Name = "(\w+)")re");
    ASSERT_FALSE(events.empty());
    for (const std::string& event : events)
        EXPECT_NE(page.find("| `" + event + "` |"), std::string::npos) << event << " is not in " << Page;
}

TEST(ArchitectureDocTest, TheControllerTableFollowsTheCreationOrder) {
    const std::vector<std::string> created =
        Matches(Read("game/start/GameStarter.cpp"), R"(Add<(?:\w+::)*(\w+)>\(\);)");
    const std::vector<std::string> listed = Matches(Read(Page), R"(\| \d+ \| `(\w+)` \|)");
    // Otherwise two empty lists would compare equal and the test would pass without checking
    // anything.
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(listed, created) << Page << " lists the controllers out of GameStarter's order";
}

} // namespace
