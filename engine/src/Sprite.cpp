/*
 * Picks the frame an animation shows at a given time.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

const Sprite& SpriteAnimation::FrameAt(double seconds) const {
    if (frames.empty()) throw std::logic_error("a sprite animation without frames has nothing to show");
    auto count = static_cast<long long>(frames.size());
    auto index = secondsPerFrame > 0 ? static_cast<long long>(std::floor(seconds / secondsPerFrame)) : 0;
    // With 4 frames, index -1 loops to ((-1 % 4) + 4) % 4 = 3; without looping it is held at 0.
    index = loop ? ((index % count) + count) % count : std::clamp(index, 0LL, count - 1);
    return frames[static_cast<size_t>(index)];
}

} // namespace Engine
