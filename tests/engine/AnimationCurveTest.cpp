#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutside) {
    // Out of order on purpose: the curve sorts its keys.
    const AnimationCurve curve = nlohmann::json::parse(R"({"keys":[
    {"time":3,"value":0,"inTangent":0,"outTangent":0},
    {"time":0,"value":0,"inTangent":0,"outTangent":2},
    {"time":2,"value":1,"inTangent":-1,"outTangent":0}]})")
                                     .get<AnimationCurve>();
    const struct {
        float time, value;
    } cases[] = {
        {0, 0},       {2, 1},          {3, 0}, // at the keys
        {1, 1.25f},   {0.5f, 0.8125f}, // first segment, 2 s long: tangents scale by 2 (worked by hand)
        {2.5f, 0.5f},                  // second segment, flat tangents: the smooth midpoint
        {-4, 0},      {10, 0},         // clamped to the end keys
    };
    for (const auto& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "t = " << c.time;
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(-1), 7);
}

TEST(AnimationCurveTest, MalformedJsonNamesTheField) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({})", "animation curve: missing field \"keys\" (an array)"},
        {R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":0},{"time":1,"value":2,"outTangent":0}]})",
         "animation curve key 1: missing field \"inTangent\""},
        {R"({"keys":[{"time":"soon","value":0,"inTangent":0,"outTangent":0}]})",
         "animation curve key 0: field \"time\" is not a number"},
    };
    for (const auto& c : cases) {
        try {
            nlohmann::json::parse(c.text).get<AnimationCurve>();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
