/*
 * Evaluates a curve through timed keys by cubic Hermite interpolation, and loads such curves from
 * JSON. The constructor sorts the keys by time, which the binary search in Evaluate relies on, so
 * the JSON may list them in any order.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above guarantee a key on both sides. With keys at 0, 1, 1 and 2, time 1 picks the
    // second key at 1 and the one at 2, so the span is not zero.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time; // > 0: `time` lies strictly after a and not after b
    // From value 0 at time 0 to value 10 at time 2 with flat tangents, time 1 gives s = 0.5 and
    // the result 5; an outTangent of 4 adds 0.125 * 2 * 4 = 1.
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per second, so they scale with the segment's length.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array())
        throw std::runtime_error("animation curve: missing field \"keys\" (an array)");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < json["keys"].size(); ++i) {
        const nlohmann::json& entry = json["keys"][i];
        auto field = [&](const char* name) {
            if (!entry.is_object() || !entry.contains(name))
                throw std::runtime_error("animation curve key " + std::to_string(i) + ": missing field \"" +
                                         name + "\"");
            if (!entry[name].is_number())
                throw std::runtime_error("animation curve key " + std::to_string(i) + ": field \"" + name +
                                         "\" is not a number");
            return entry[name].get<float>();
        };
        keys.push_back({field("time"), field("value"), field("inTangent"), field("outTangent")});
    }
    // Assigned only once each key has been read, so a throw leaves the curve as it was.
    curve = AnimationCurve(std::move(keys));
}

} // namespace Engine
