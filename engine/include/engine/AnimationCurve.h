#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

/// A key of a curve: its value at a time, and the slopes arriving at it and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// An authored curve: cubic Hermite segments between keys, flat beyond the first and last key.
class AnimationCurve final {
public:
    AnimationCurve() = default;
    /// A curve through `keys`, taken in order of time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The curve's value at `time`; the end keys' values outside their range, 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

/// Reads `{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]}`; throws
/// std::runtime_error naming the key and the field that is missing or not a number.
void from_json(const nlohmann::json& json, AnimationCurve& curve);

} // namespace Engine
