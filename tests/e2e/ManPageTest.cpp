#include "Shell.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each flag of `--help` as it is written there, with its value: "--ticks N", "--help".
std::vector<std::string> HelpFlags() {
    const ShellResult help = Shell(std::string(PATHKEEP_BINARY) + " --help");
    EXPECT_EQ(help.status, 0);
    std::vector<std::string> flags;
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  --", 0) == 0) flags.push_back(line.substr(2, line.find("  ", 2) - 2));
    return flags;
}

// Whether a line of the text starts with `start` at that indent and goes on with a space or ends.
bool HasLine(const std::string& text, const std::string& indent, const std::string& start) {
    const std::string prefix = "\n" + indent + start;
    for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        const auto next = at + prefix.size();
        if (next == text.size() || text[next] == ' ' || text[next] == '\n') return true;
    }
    return false;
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
    // An entry's tag starts a line at the page's first indent: "       --ticks N".
    for (const std::string& flag : flags)
        EXPECT_TRUE(HasLine(rendered.output, std::string(7, ' '), flag))
            << flag << " has no entry in pathkeep.6";
}
