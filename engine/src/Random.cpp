#include "engine/Random.h"

#include <random>

namespace Engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0);
    return generator;
}

// The top 24 bits: exactly as many as a float's mantissa holds, so every step is representable.
constexpr int floatBits = 24;
constexpr std::uint64_t floatSteps = std::uint64_t{1} << floatBits;

std::uint64_t NextFloatBits() { return Generator()() >> (64 - floatBits); }

} // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
    // Drop the low outputs that would make some results more likely than others: what is left
    // is a whole number of spans (2^64 mod span == -span mod span).
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = Generator()();
    while (draw < threshold)
        draw = Generator()();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const float u = static_cast<float>(NextFloatBits()) / static_cast<float>(floatSteps - 1);
    return min + (max - min) * u;
}

float Random::Value() { return static_cast<float>(NextFloatBits()) / static_cast<float>(floatSteps); }

} // namespace Engine
