/*
 * Checks the easing curves through Evaluate: known points inside the range, exact values at and
 * beyond both ends, and which curves may leave 0 to 1.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// Written out by hand: a new Ease has to be added here, or the two tests that loop over the list
// will pass it by.
constexpr Ease allEases[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                             Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                             Ease::OutSine,   Ease::InOutSine, Ease::OutBack,    Ease::InBack,
                             Ease::OutBounce, Ease::OutElastic};

TEST(EaseTest, CurvesMatchTheirReferenceValues) {
    struct Case {
        Ease ease;
        float u;
        float expected;
    };
    // Reference points of the usual easing curves.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.292893f},
        {Ease::OutSine, 0.5f, 0.707107f},   {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::OutBack, 0.5f, 1.087698f},   {Ease::InBack, 0.5f, -0.087698f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    // The tolerance covers reference values rounded to six places, such as 1 - cos(pi / 4) =
    // 0.292893 for InSine at 0.5.
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.u), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.u;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Compared without tolerance, so a formula that only comes close to 1 at the end fails.
    for (Ease ease : allEases) {
        EXPECT_EQ(Evaluate(ease, 0), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "clamped below, " << static_cast<int>(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "clamped above, " << static_cast<int>(ease);
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
    for (Ease ease : allEases) {
        // Starting at 0 and 1 means that only a value outside the range can move either bound; the
        // ends themselves are not sampled.
        float low = 0, high = 1;
        for (int i = 1; i < 1000; ++i) {
            const float v = Evaluate(ease, static_cast<float>(i) / 1000);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        const bool overshoots = ease == Ease::OutBack || ease == Ease::InBack || ease == Ease::OutElastic;
        // Holds both ways: the three named curves must leave the range, and the others must not,
        // even by a rounding error.
        EXPECT_EQ(low < 0 || high > 1, overshoots) << static_cast<int>(ease);
    }
}

} // namespace
