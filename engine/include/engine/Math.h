#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

/// A point or direction in the plane.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;

    /// Euclidean length.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

/// A position, scale or direction in space; the game keeps z at 0 for nearly everything.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    /// The x and y parts.
    constexpr Vector2 XY() const { return {x, y}; }
    /// Euclidean length.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// The length squared, for comparisons that need no root.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Componentwise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    /// Linear interpolation, t not clamped.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    /// Moves `current` towards `target` by at most `maxDelta`, landing exactly on it when close enough.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float len = d.Magnitude();
        if (len <= maxDelta || len == 0.0f) return target;
        return current + d / len * maxDelta;
    }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

/// A colour with alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    /// Linear interpolation, t not clamped.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// A colour from 0xRRGGBB and an alpha.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Clamps a value into [lo, hi].
inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// Clamps a value into [0, 1].
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Linear interpolation, t not clamped.
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Linear interpolation with t clamped to [0, 1].
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
} // namespace Mathf

} // namespace Engine
