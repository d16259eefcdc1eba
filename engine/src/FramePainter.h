#pragma once

#include "ArtCache.h"
#include "DrawOrder.h"

#include "engine/Math.h"
#include "engine/Rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace Engine {

class World;
class Camera;
class Renderer;
class Graphic;
struct Sprite;
namespace Detail {
struct ArtNote;
}
class Image;
class Text;

/// Draws one frame of a world: world renderers and world canvases through the main camera, sorted by
/// sorting order then hierarchy (a canvas after the renderers of its order), then the screen canvases.
/// What lies wholly beside the screen is left out. A frame that would come out as the last one drawn is
/// not drawn again.
class FramePainter final : private DrawOrder::RendererSink {
public:
    /// Draws with `renderer`; `drawnInto`, when given, is the picture a software renderer draws into, which
    /// the painter then fills plain see-through rectangles of itself, several times faster than SDL.
    explicit FramePainter(SDL_Renderer* renderer, SDL_Surface* drawnInto = nullptr);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    /// Clears the target and draws the world's current state: `Collect`, then `Submit`, unless a picture
    /// was not ready (see `Collect`), or, without `force`, the frame is what the target already holds, or,
    /// without `waitForArt`, it is the first with all its art after one that missed some, and it made
    /// copies of pictures covering more than a quarter of the screen: the next frame draws from those.
    /// Returns whether it drew.
    bool Paint(const World& world, bool force, bool waitForArt = true);
    /// Whether the last `Paint` left a frame to the next one after making its copies.
    bool LeftToNextFrame() const { return leftToNext_; }
    /// The engine's share of painting: works out every picture of the frame, in order, without drawing.
    /// Without `waitForArt`, art not made yet is made on a worker and left out meanwhile; returns
    /// whether nothing was left out.
    bool Collect(const World& world, bool waitForArt = true);
    /// Whether what `Collect` worked out is the frame last drawn by `Paint`, on a target of the same size.
    bool SameAsDrawn() const;
    /// Clears the target and draws what `Collect` worked out.
    void Submit();

private:
    // One drawing call: triangles over a run of the frame's vertices and indices, or a whole picture
    // copied upright into a rectangle.
    struct Command {
        SDL_Texture* texture = nullptr;
        bool upright = false;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        int x = 0, y = 0, width = 0, height = 0; // upright: the target rectangle
        int flip = 0;
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool added = false; // added to what lies below instead of blended over it
        bool operator==(const Command&) const = default;
    };

    using Quad = std::array<Vector2, 4>; // screen pixels: lower left, lower right, upper right, upper left
    struct TextTexture {
        std::string text;
        int pixelSize = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t usedFrame = 0;
    };

    // Whether a command lets what lies below show through its colour.
    bool SeeThrough(const Command& c) const;

    struct ScreenMap;
    // The calls of one renderer, and where they go among the others.
    struct Run {
        int sortingOrder;
        size_t first, end;
    };

    // Works out a renderer's calls as the walk meets it, while its object is at hand.
    void Found(Renderer& renderer) override;
    // Puts the renderers' calls in drawing order: by sorting order, in hierarchy order within one.
    void OrderRuns();
    void DrawRenderer(const ScreenMap& toScreen, Renderer& renderer);
    void DrawGraphic(Graphic& graphic);
    void DrawImage(Image& image);
    void DrawText(Text& text);
    /// Draws a picture (or plain colour without a texture) over a quad; `uv` is the texture region
    /// (origin top left).
    void DrawQuad(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, bool added = false);
    /// The same, then the picture again added over itself at `glow` strength.
    void DrawGlowing(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, float glow);
    /// Draws a whole picture over a quad whose edges run along the screen's axes.
    void DrawUpright(SDL_Texture* texture, const Quad& quad, Color color, bool added);
    void DrawFan(SDL_Texture* texture, const Quad& quad, Rect uv, Color color, float fill);
    // The texture for drawing `sprite` over `quad`; `note` is the drawing component's memory of it.
    SDL_Texture* ArtFor(Detail::ArtNote& note, const Sprite& sprite, const Quad& quad);
    _TTF_Font* Font(int pixelSize);
    const TextTexture* TextureFor(const Text& text, int pixelSize);
    void DestroyTextTexture(SDL_Texture* texture);
    // A copy of `source` stretched to `width`×`height` and mirrored by `flip` as the software renderer
    // does it, made on the first frame that draws it so; nullptr when it cannot be made.
    SDL_Texture* StretchedCopy(SDL_Texture* source, int width, int height, int flip);

    // What a turned call draws while submitting: its copy and where that goes, or nothing (`copy` null) to
    // draw its triangles as they are.
    struct TurnedDraw {
        SDL_Texture* copy = nullptr;
        SDL_Rect target{};
    };
    // The copy of a large turned quad drawn alike on this frame and the last, made on the second of them;
    // an empty draw for other triangles.
    TurnedDraw TurnedCopy(const Command& c);
    // The first half of `Submit`: works out what each call draws, making the copies it needs first;
    // returns the pixels of the copies made.
    int64_t MakeCopies();
    // The second half: clears the target and draws.
    void Draw();

    // Whether plain colour is filled by the painter itself, as upright rectangles: blended over a
    // software renderer's picture.
    bool FillsPlainColour(bool added) const;
    // Blends an upright rectangle of one colour into the software renderer's picture.
    void Fill(const Command& c);

    SDL_Renderer* renderer_;
    SDL_Surface* drawnInto_;
    ArtCache art_;
    DrawOrder order_;
    std::vector<Command> commands_;
    std::vector<Command> ordered_;
    std::vector<Run> runs_;
    std::vector<size_t> starts_;          // where each sorting order's runs begin, while ordering
    const ScreenMap* toScreen_ = nullptr; // while collecting, when there is a main camera
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The frame last drawn by `Paint`; its indices follow from its commands.
    std::vector<Command> drawnCommands_;
    std::vector<SDL_Vertex> drawnVertices_;
    // Counts text textures made and freed: a freed texture's address may come back for another.
    uint64_t textureEpoch_ = 0, drawnEpoch_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool anyDrawn_ = false;
    std::map<int, _TTF_Font*> fonts_;
    std::map<uint64_t, TextTexture> texts_; // by the text component's identity
    struct StretchedKey {
        SDL_Texture* source;
        int width, height, flip;
        bool operator==(const StretchedKey&) const = default;
    };
    struct StretchedHash {
        size_t operator()(const StretchedKey& k) const {
            return std::hash<const void*>()(k.source) ^
                   (static_cast<size_t>(k.width) << 20 ^ k.height << 2 ^ k.flip) * 0x9e3779b1u;
        }
    };
    struct Stretched {
        SDL_Texture* texture;
        int64_t usedFrame;
    };
    std::unordered_map<StretchedKey, Stretched, StretchedHash> stretched_; // drawn this frame or the last one
    // What each upright call draws, and mirrored how, while submitting; of a picture mostly off the screen,
    // only the part of it that shows (`source` in its pixels, `target` on the screen).
    struct UprightDraw {
        SDL_Texture* texture;
        int flip;
        bool clipped = false;
        SDL_Rect source{};
        SDL_FRect target{};
    };
    // The part of an upright call's picture that shows, when the picture is half a screen or more and less
    // than half of it shows; false (and `draw` untouched) otherwise.
    bool ClipToScreen(const Command& c, int textureWidth, int textureHeight, UprightDraw& draw) const;
    std::vector<UprightDraw> uprightDraws_;
    // A turned quad as it lies on the screen: its picture, and its corners from the whole pixel at the top
    // left of the rectangle around it.
    struct TurnedKey {
        SDL_Texture* source;
        std::array<SDL_Vertex, 4> corners;
        std::array<int, 6> triangles; // its two triangles, by corner
        bool operator==(const TurnedKey& other) const;
    };
    struct TurnedHash {
        size_t operator()(const TurnedKey& k) const;
    };
    struct Turned {
        SDL_Texture* texture; // null while seen on one frame only
        int64_t usedFrame;
    };
    std::unordered_map<TurnedKey, Turned, TurnedHash> turned_; // drawn this frame or the last one
    std::vector<TurnedDraw> turnedDraws_;
    int64_t copiedPixels_ = 0; // by this frame's `MakeCopies`
    bool missedArt_ = false;   // no frame drawn since one that missed art
    bool leftToNext_ = false;
    bool software_ = false; // the renderer draws with the processor
    int64_t frame_ = 0;
    bool waitForArt_ = true;
    uint64_t serial_ = 0; // which painter this is, in the notes drawing components keep
    bool fontFailed_ = false;
};

} // namespace Engine
