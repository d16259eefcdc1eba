/*
 * Maps a tween's progress to an eased value, with 0 and 1 as fixed ends. Between them the back and
 * elastic curves can go outside that range, so callers must accept values below 0 or above 1.
 */
#include "engine/Ease.h"

#include "engine/Math.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float backOvershoot = 1.70158f;

// Four parabolas with the same steepness, each shifted to its own low point. Neighbours meet at 1:
// at u = 1 / 2.75 the first gives 7.5625 / 7.5625, and the second gives 0.25 + 0.75.
float OutBounce(float u) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (u < 1 / d) return k * u * u;
    if (u < 2 / d) {
        u -= 1.5f / d;
        return k * u * u + 0.75f;
    }
    if (u < 2.5f / d) {
        u -= 2.25f / d;
        return k * u * u + 0.9375f;
    }
    u -= 2.625f / d;
    return k * u * u + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float u) {
    // Pinned ends, so a tween lands exactly on its end value whatever the curve's rounding.
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    using Mathf::Pi;
    switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return u * (2 - u);
    // Both halves give 0.5 at u = 0.5, so the curve has no jump.
    case Ease::InOutQuad: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    case Ease::InCubic: return u * u * u;
    case Ease::OutCubic: return 1 - (1 - u) * (1 - u) * (1 - u);
    case Ease::InOutCubic: return u < 0.5f ? 4 * u * u * u : 1 - 4 * (1 - u) * (1 - u) * (1 - u);
    case Ease::InSine: return 1 - std::cos(u * Pi / 2);
    case Ease::OutSine: return std::sin(u * Pi / 2);
    case Ease::InOutSine: return (1 - std::cos(Pi * u)) / 2;
    case Ease::OutBack: {
        const float v = u - 1;
        // Overshoots before settling: u = 0.5 already gives about 1.088.
        return 1 + (backOvershoot + 1) * v * v * v + backOvershoot * v * v;
    }
    case Ease::InBack: return (backOvershoot + 1) * u * u * u - backOvershoot * u * u;
    case Ease::OutBounce: return OutBounce(u);
    case Ease::OutElastic: return std::pow(2.0f, -10 * u) * std::sin((10 * u - 0.75f) * (2 * Pi / 3)) + 1;
    }
    // Reached only by a value that matches no case, which is treated as linear.
    return u;
}

} // namespace Engine
