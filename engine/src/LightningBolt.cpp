/*
 * Keeps a jagged line of points between two ends and draws its joints anew at a fixed interval or
 * when its shape is set.
 */
#include "engine/LightningBolt.h"

#include "EffectRandom.h"

#include "engine/Time.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr float ReshapeSeconds = 0.05f;
} // namespace

void LightningBolt::SetPoints(Vector3 from, Vector3 to) {
    from_ = from;
    to_ = to;
    Reshape();
}

void LightningBolt::SetSegments(int segments) {
    // At least one segment, as Reshape divides by the count.
    segments_ = std::max(1, segments);
    Reshape();
}

void LightningBolt::Update() {
    sinceReshape_ += Time::DeltaTime();
    if (sinceReshape_ >= ReshapeSeconds) Reshape();
}

void LightningBolt::Reshape() {
    sinceReshape_ = 0;
    points_.clear();
    Vector3 d = to_ - from_;
    float len = d.Magnitude();
    // The direction turned a quarter in the XY plane: (3, 4) gives (-0.8, 0.6). Coinciding ends
    // get no side, avoiding a division by zero.
    Vector3 side = len > 0 ? Vector3{-d.y, d.x} / len : Vector3{};
    for (int i = 0; i <= segments_; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments_);
        // The ends stay on their points; the joints stray sideways.
        float offset = (i == 0 || i == segments_) ? 0 : (NextEffectRandom(seed_) * 2 - 1) * jaggedness_;
        points_.push_back(from_ + d * t + side * offset);
    }
}

} // namespace Engine
