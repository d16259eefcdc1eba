/*
 * Checks that version texts are parsed, ordered and printed as numbers, and that malformed ones
 * give no version.
 */
#include "core/Version.h"

#include <gtest/gtest.h>

using Core::State::Version;

namespace {

struct Order {
    const char* older;
    const char* newer;
};

TEST(VersionTest, ComparesComponentByComponentWithMissingOnesLowest) {
    // Parts compare as numbers, so 1.0.9 is older than 1.0.10. A missing part ranks below a zero,
    // so 1.0.05 is older than 1.0.5.0.
    const Order cases[] = {
        {"1.0.4", "1.0.05"}, {"1.0", "1.0.05"},   {"1.0.5", "1.1"},     {"1.0.05", "1.0.5.0"},
        {"0.9.9.9", "1.0"},  {"1.0.9", "1.0.10"}, {"1.0.5", "1.0.5.1"}, {"2.0", "10.0"},
    };
    for (const Order& c : cases) {
        SCOPED_TRACE(std::string(c.older) + " < " + c.newer);
        Version older = *Version::Parse(c.older), newer = *Version::Parse(c.newer);
        EXPECT_TRUE(older < newer);
        EXPECT_FALSE(newer < older);
    }
    EXPECT_EQ(*Version::Parse("1.0.05"), *Version::Parse("1.0.5"));
    EXPECT_FALSE(*Version::Parse("1.0.05") < *Version::Parse("1.0.5"));
}

TEST(VersionTest, PrintsWithoutLeadingZerosAndRefusesWhatIsNotAVersion) {
    EXPECT_EQ(Version::Parse("1.0.05")->ToString(), "1.0.5");
    EXPECT_EQ(Version().ToString(), "0.0");
    // Two to four parts made only of digits are accepted: "1" has too few and "1.0.0.0.0" too
    // many.
    for (const char* bad : {"", "1", "word", "1..2", "1.0.", "1.-1", "1.0.0.0.0", "1.0a", " 1.0"})
        EXPECT_FALSE(Version::Parse(bad)) << bad;
}

} // namespace
