#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Filled;
class Tinted;
class Transform;

/// The value a tween animates and how its progress becomes a value. Floats use x; colours use all four.
struct TweenEffect final {
    enum class Channel : uint8_t {
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation,
        Color,
        Alpha,
        Fill,
        Custom,
    };
    enum class Shape : uint8_t { Eased, Jump, Punch, Shake };
    struct Value {
        float x = 0, y = 0, z = 0, w = 0;
    };

    /// Whether the target still lives (an effect without a target always does).
    bool TargetAlive() const { return !target.IsSet() || target.Get() != nullptr; }
    /// Reads the start value, and turns a rotation target into the shortest turn from it.
    void Capture();
    /// Writes the value at linear progress `u` (0..1). Only call while the target lives.
    void Apply(float u);

    /// Random offsets for a shake: `vibrato` per second, each turned from the last by 180° ± `randomness`.
    static std::vector<Vector3> ShakePoints(Vector3 strength, float duration, int vibrato, float randomness,
                                            bool fadeOut);
    /// The turn from `from` to `to` degrees wrapped to (-180, 180]; a whole number of turns apart
    /// gives one full circle in the direction `to` is written.
    static float ShortestTurn(float from, float to);

    Ref<Object> target;
    Channel channel = Channel::Custom;
    // Resolved when the tween is made; only touched while `target` lives, which owns them.
    Transform* transform = nullptr;
    Tinted* tinted = nullptr;
    Filled* filled = nullptr;
    std::function<float()> get;
    std::function<void(float)> set;

    Shape shape = Shape::Eased;
    Ease ease = Ease::OutQuad;
    Value from;
    Value to;         // end value (for a rotation: the angle as written until Capture)
    Vector3 punch;    // offset of a punch
    float height = 0; // jump height
    int count = 1;    // jumps, or punch half-waves
    float elasticity = 1;
    std::vector<Vector3> shakePoints;

private:
    Value Read() const;
    void Write(const Value& v);
    Value At(float u) const;
};

} // namespace Engine
