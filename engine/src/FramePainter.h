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

/// Draws one frame of a world: world renderers through the main camera sorted by sorting order
/// then hierarchy, then the UI canvases (world canvases first, then the screen canvases).
class FramePainter final {
public:
    explicit FramePainter(SDL_Renderer* renderer);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    /// Clears the target and draws the world's current state.
    void Paint(const World& world);

private:
    using Quad = std::array<Vector2, 4>; // screen pixels: lower left, lower right, upper right, upper left
    struct TextTexture {
        std::string text;
        int pixelSize = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t usedFrame = 0;
    };

    void DrawRenderer(const Camera& camera, Renderer& renderer);
    void DrawImage(Image& image);
    void DrawText(Text& text);
    /// Draws a picture (or plain colour without a texture) over a quad; `uv` is the texture region
    /// (origin top left).
    void DrawQuad(SDL_Texture* texture, const Quad& quad, Rect uv, Color color);
    /// Draws a whole picture over a quad whose edges run along the screen's axes.
    void DrawUpright(SDL_Texture* texture, const Quad& quad, Color color);
    void DrawFan(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, float fill);
    SDL_Texture* ArtFor(const std::string& path, Rect region, const Quad& quad);
    _TTF_Font* Font(int pixelSize);
    const TextTexture* TextureFor(const Text& text, int pixelSize);

    SDL_Renderer* renderer_;
    ArtCache art_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<uint64_t, TextTexture> texts_; // by the text component's identity
    int64_t frame_ = 0;
    bool fontFailed_ = false;
};

} // namespace Engine
