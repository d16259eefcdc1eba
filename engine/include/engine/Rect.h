#pragma once

#include "engine/Math.h"

namespace Engine {

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr bool operator==(const Rect&) const = default;

    /// The middle point.
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    /// Whether `p` lies inside (edges included).
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// Whether the two share more than an edge.
    constexpr bool Overlaps(const Rect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

} // namespace Engine
