#pragma once

#include <cstdint>

namespace Engine {

/// The game's single source of randomness: one seeded generator, so a run is reproducible from its seed.
/// Results are derived from the generator's raw output, so a seed gives the same numbers with any
/// standard library.
class Random final {
public:
    Random() = delete;

    /// Restarts the sequence from `seed` (the sequence starts from seed 0 until this is called).
    static void Seed(std::uint64_t seed);
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    /// A uniform number between min and max, both ends included.
    static float Range(float min, float max);
    /// A uniform number in [0, 1).
    static float Value();
};

} // namespace Engine
