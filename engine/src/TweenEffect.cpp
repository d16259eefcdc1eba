/*
 * Computes a tween's value at progress u and writes it to the target. Capture has to run before
 * the first Apply, since every shape blends or offsets from the start value it stores. Apply then
 * lets the shape choose the value and the channel choose where it goes. The pointer or functions
 * belonging to the channel are used without a check, so they must be set and the target alive.
 */
#include "TweenEffect.h"

#include "engine/Filled.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tinted.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using Value = TweenEffect::Value;

// Written as a weighted sum rather than a + (b - a) t so that t = 0 and t = 1 give a and b exactly.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
Value Mix(const Value& a, const Value& b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t), Mix(a.w, b.w, t)};
}
Vector3 Mix(Vector3 a, Vector3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }

Value FromVector(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 ToVector(const Value& v) { return {v.x, v.y, v.z}; }
Value Offset(const Value& v, Vector3 d) { return {v.x + d.x, v.y + d.y, v.z + d.z, v.w}; }

// The swing of a punch: max(1, halfWaves) half sines over the duration, lobes below zero scaled.
float PunchWave(float u, int halfWaves, float elasticity) {
    // With 2 half-waves and elasticity 0.5, u = 0.75 gives a sine of -1, scaled to -0.5.
    const float w = std::sin(Mathf::Pi * static_cast<float>(std::max(1, halfWaves)) * u);
    return w < 0 ? w * elasticity : w;
}

// The shake path runs from no offset through every point and back to none, one equal slice each.
Vector3 ShakeOffset(const std::vector<Vector3>& points, float u) {
    // Three points make four slices, so u = 0.5 lands exactly on the second point. An empty list
    // leaves one slice with no offset.
    const int slices = static_cast<int>(points.size()) + 1;
    const float scaled = u * static_cast<float>(slices);
    // At u = 1 the index would be one too high; held to the last slice, it ends with the offset
    // back at none.
    const int slice = std::min(static_cast<int>(scaled), slices - 1);
    const Vector3 a = slice == 0 ? Vector3{} : points[slice - 1];
    const Vector3 b = slice == slices - 1 ? Vector3{} : points[slice];
    return Mix(a, b, Evaluate(Ease::InOutQuad, scaled - static_cast<float>(slice)));
}

} // namespace

void TweenEffect::Capture() {
    from = Read();
    // From 350 to 10 degrees the turn is +20, so the end becomes 370 and a plain blend goes the
    // short way.
    if (channel == Channel::Rotation || channel == Channel::LocalRotation)
        to.x = from.x + ShortestTurn(from.x, to.x);
}

// Computed from the start value each time, not added to the last write, so u may go backwards, as
// in a yoyo.
void TweenEffect::Apply(float u) { Write(At(u)); }

TweenEffect::Value TweenEffect::At(float u) const {
    switch (shape) {
    case Shape::Eased: return Mix(from, to, Evaluate(ease, u));
    case Shape::Jump: {
        Value v = Mix(from, to, Evaluate(ease, u));
        const float hops = static_cast<float>(std::max(1, count)) * u;
        // Each hop is one half sine on top of the eased path. Two jumps peak at u = 0.25 and 0.75,
        // and at u = 1 the fraction is 0, so the tween lands on its end value.
        v.y += height * std::sin(Mathf::Pi * (hops - std::floor(hops)));
        return v;
    }
    // The factor 1 - u fades the swing, so the last value is the start itself.
    case Shape::Punch: return Offset(from, punch * ((1 - u) * PunchWave(u, count, elasticity)));
    case Shape::Shake: return Offset(from, ShakeOffset(shakePoints, u));
    }
    return from;
}

TweenEffect::Value TweenEffect::Read() const {
    switch (channel) {
    case Channel::Position: return FromVector(transform->GetPosition());
    case Channel::LocalPosition: return FromVector(transform->GetLocalPosition());
    case Channel::LocalScale: return FromVector(transform->GetLocalScale());
    case Channel::Rotation: return {transform->GetRotation()};
    case Channel::LocalRotation: return {transform->GetLocalRotation()};
    case Channel::Color: {
        const Color c = tinted->GetColor();
        return {c.r, c.g, c.b, c.a};
    }
    case Channel::Alpha: return {tinted->GetColor().a};
    case Channel::Fill: return {filled->GetFillAmount()};
    case Channel::Custom: return {get()};
    }
    return {};
}

void TweenEffect::Write(const Value& v) {
    switch (channel) {
    case Channel::Position: transform->SetPosition(ToVector(v)); return;
    case Channel::LocalPosition: transform->SetLocalPosition(ToVector(v)); return;
    case Channel::LocalScale: transform->SetLocalScale(ToVector(v)); return;
    case Channel::Rotation: transform->SetRotation(v.x); return;
    case Channel::LocalRotation: transform->SetLocalRotation(v.x); return;
    case Channel::Color: tinted->SetColor({v.x, v.y, v.z, v.w}); return;
    case Channel::Alpha: {
        // Read again on every write, so changes others make to red, green and blue survive a fade.
        Color c = tinted->GetColor();
        c.a = v.x;
        tinted->SetColor(c);
        return;
    }
    case Channel::Fill: filled->SetFillAmount(v.x); return;
    case Channel::Custom: set(v.x); return;
    }
}

std::vector<Vector3> TweenEffect::ShakePoints(Vector3 strength, float duration, int vibrato, float randomness,
                                              bool fadeOut) {
    // Vibrato 10 over 0.5 s gives 5 points; at least one is made even for a zero duration.
    const int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::vector<Vector3> points;
    points.reserve(count);
    float angle = Random::Range(0, 360);
    for (int i = 1; i <= count; ++i) {
        // Four points get lengths 0.8, 0.6, 0.4 and 0.2, leaving the last step to reach none.
        const float length = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count + 1) : 1;
        const float radians = angle * Mathf::Deg2Rad;
        points.push_back(
            {strength.x * std::cos(radians) * length, strength.y * std::sin(radians) * length, 0});
        // About half a circle on each time, so successive points swing to opposite sides; with
        // randomness 0 they stay on one line.
        angle += 180 + Random::Range(-randomness, randomness);
    }
    return points;
}

float TweenEffect::ShortestTurn(float from, float to) {
    const float raw = to - from;
    // The remainder keeps the sign of raw: 10 to 350 leaves 340, which becomes -20 below.
    float turn = std::fmod(raw, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    // From 0, an end of 720 gives 360 and one of -720 gives -360.
    if (turn == 0) return raw < 0 ? -360.0f : 360.0f;
    return turn;
}

} // namespace Engine
