#pragma once

namespace Engine {

/// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InBack,
    OutBounce,
    OutElastic,
};

/// The eased progress for a linear progress `u`; `u` is clamped to 0..1, and the result is exactly
/// 0 and 1 at the ends (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float u);

} // namespace Engine
