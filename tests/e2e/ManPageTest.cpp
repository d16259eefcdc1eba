#include "Shell.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each flag of `--help` as it is written there, with its value: "--ticks N", "--help".
std::vector<std::string> HelpFlags() {
    const ShellResult help = Shell(std::string(PATHKEEP_BINARY) + " --help");
    EXPECT_EQ(help.status, 0);
    std::vector<std::string> flags;
    const std::regex flag(R"(^  (--[a-z-]+( [A-Za-z]+)?)(  | *$))");
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch match; std::regex_search(line, match, flag)) flags.push_back(match[1]);
    return flags;
}

} // namespace

// The manual page cannot fall behind the program: every flag the program knows has an entry that
// shows it with its value, and the page renders without a warning.
TEST(ManPageTest, EveryFlagOfTheHelpHasItsOwnEntryInTheRenderedManualPage) {
    const std::string page = Quoted(std::string(PATHKEEP_SOURCE_DIR) + "/docs/pathkeep.6");
    const ShellResult warnings = Shell("groff -man -Tascii -ww -z " + page + " 2>&1");
    EXPECT_EQ(warnings.status, 0);
    EXPECT_EQ(warnings.output, "");
    const ShellResult rendered = Shell("groff -man -Tascii -P-cbou " + page + " 2>/dev/null");
    ASSERT_EQ(rendered.status, 0);

    const std::vector<std::string> flags = HelpFlags();
    ASSERT_FALSE(flags.empty());
    for (const std::string& flag : flags) {
        // An entry's tag starts a line at the page's first indent: "       --ticks N".
        const std::regex entry("(^|\n) {7}" + flag + "( |\n)");
        EXPECT_TRUE(std::regex_search(rendered.output, entry)) << flag << " has no entry in pathkeep.6";
    }
}
