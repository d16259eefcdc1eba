/*
 * Checks that a seed fixes the random sequence down to its recorded numbers and that integer and
 * float ranges keep their bounds. The generator's state is shared, so each test seeds it before
 * drawing.
 */
#include "engine/Random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using Engine::Random;

namespace {

std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::Range(0, 1000));
    return values;
}

TEST(RandomTest, SeedFixesTheSequenceOnEveryStandardLibrary) {
    Random::Seed(2024);
    const auto first = Draw(8);
    Random::Seed(2024);
    EXPECT_EQ(Draw(8), first);
    // Recorded once: replays and golden hashes depend on these never changing.
    EXPECT_EQ(first, (std::vector<int>{974, 969, 181, 714, 12, 877, 416, 605}));
    Random::Seed(2025);
    EXPECT_NE(Draw(8), first);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);

    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
    // This range is 4294967295 wide, too much for an int, so computing the width in int would
    // overflow.
    for (int i = 0; i < 100; ++i)
        ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);

    for (int i = 0; i < 1000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        // The upper bound is allowed here because float rounding can reach it.
        const float ranged = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 2.5f);
    }
}

} // namespace
