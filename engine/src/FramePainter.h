#pragma once

#include "ArtCache.h"

#include "engine/Math.h"
#include "engine/Rect.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace Engine {

class World;
class Camera;
class Renderer;
class Graphic;
class Image;
class Text;

/// Draws one frame of a world: world renderers and world canvases through the main camera, sorted by
/// sorting order then hierarchy (a canvas after the renderers of its order), then the screen canvases.
/// A frame that would come out as the last one drawn is not drawn again.
class FramePainter final {
public:
    explicit FramePainter(SDL_Renderer* renderer);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    /// Clears the target and draws the world's current state, unless it is what the target already
    /// holds and `force` is false. Returns whether it drew.
    bool Paint(const World& world, bool force);

private:
    using Quad = std::array<Vector2, 4>; // screen pixels: lower left, lower right, upper right, upper left
    // One textured or plain piece of the frame, kept until the frame is compared and flushed.
    struct DrawCall {
        enum class Kind { Quad, Fan };
        Kind kind = Kind::Quad;
        SDL_Texture* texture = nullptr;
        Quad quad{};
        Rect uv;
        Color color;
        float fill = 1;
        bool added = false; // added to what lies below instead of blended over it
        bool operator==(const DrawCall&) const = default;
    };
    struct TextTexture {
        std::string text;
        int pixelSize = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t usedFrame = 0;
    };

    void DrawRenderer(const Camera& camera, Renderer& renderer);
    void DrawGraphic(Graphic& graphic);
    void DrawImage(Image& image);
    void DrawText(Text& text);
    /// Adds a picture (or plain colour without a texture) over a quad; `uv` is the texture region
    /// (origin top left).
    void DrawQuad(SDL_Texture* texture, const Quad& quad, Rect uv, Color color);
    /// The same, then the picture again added over itself at `glow` strength.
    void DrawGlowing(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, float glow);
    void DrawFan(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, float fill);
    void Flush(const DrawCall& call);
    void FlushQuad(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, bool added);
    /// Draws a whole picture over a quad whose edges run along the screen's axes.
    void FlushUpright(SDL_Texture* texture, const Quad& quad, Color color, bool added);
    void FlushFan(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, float fill);
    SDL_Texture* ArtFor(const std::string& path, Rect region, const Quad& quad);
    _TTF_Font* Font(int pixelSize);
    const TextTexture* TextureFor(const Text& text, int pixelSize);

    SDL_Renderer* renderer_;
    ArtCache art_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<uint64_t, TextTexture> texts_; // by the text component's identity
    int64_t frame_ = 0;
    bool fontFailed_ = false;
    std::vector<DrawCall> calls_, drawn_; // this frame's, and the last frame drawn
    // Counts texture creations and destructions: a freed texture's address may come back for another.
    uint64_t textureEpoch_ = 0, drawnEpoch_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool anyDrawn_ = false;
};

} // namespace Engine
