#pragma once

#include "engine/Rect.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// A picture to draw: an SVG or PNG asset and the region of it in use, in fractions of the
/// image (0..1 each way, origin at the image's top left), so sheets of several figures work.
struct Sprite {
    std::string path;
    Rect region{0, 0, 1, 1};

    Sprite() = default;
    /// The whole image at `assetPath` ("Art/Tiles/ground.svg").
    explicit Sprite(std::string assetPath, Rect part = {0, 0, 1, 1})
        : path(std::move(assetPath)), region(part) {}
    /// Whether it names no image.
    bool Empty() const { return path.empty(); }
    bool operator==(const Sprite&) const = default;
};

namespace Detail {
/// What a drawing component remembers of its picture between frames, so drawing it again at the same size
/// finds its texture at once: the interned name, the size last drawn at, and that size's texture in the
/// painter it came from (painters are numbered, never reusing a number). Cleared when the sprite changes.
struct ArtNote {
    int32_t asset = -1;
    float width = -1, height = -1;
    uint64_t painter = 0;
    void* texture = nullptr;
};
} // namespace Detail

/// Frame-by-frame animation data: the frames in order and how long each shows.
struct SpriteAnimation {
    std::vector<Sprite> frames;
    float secondsPerFrame = 0.1f;
    bool loop = true;

    /// The frame shown `seconds` after the start: the last one is held when not looping.
    const Sprite& FrameAt(double seconds) const;
    /// Seconds one pass through the frames takes.
    double Duration() const { return secondsPerFrame * static_cast<double>(frames.size()); }
};

} // namespace Engine
