#pragma once

#include <cstdint>

namespace Engine {

/// A tiny random sequence (xorshift) for looks only, so effects never move the game's random numbers.
inline float NextEffectRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

} // namespace Engine
