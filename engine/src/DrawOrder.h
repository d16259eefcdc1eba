#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class Renderer;
class World;

/// What a frame draws: the world renderers in hierarchy order (drawn by sorting order, then in that
/// order), and the UI graphics in drawing order: by canvas (world canvases by sorting order, then screen
/// canvases by sorting order, hierarchy order within one order) then hierarchy, a canvas inside another
/// drawing as part of it. Gathered from the world's list of drawn components (`World::Drawn`), which
/// holds only active objects' and is kept between frames; the lists keep their room for the next frame.
/// Hit tests walk the graphics backwards (top-most first).
class DrawOrder final {
public:
    /// Told of each active and enabled renderer, in hierarchy order.
    class RendererSink {
    public:
        virtual void Found(Renderer& renderer) = 0;

    protected:
        ~RendererSink() = default;
    };

    /// Goes through what the world's loaded scenes draw, the ones kept across loads last, telling
    /// `renderers` of the renderers met.
    void Gather(const World& world, RendererSink* renderers = nullptr);
    /// The active and enabled graphics of active and enabled top canvases, in drawing order.
    const std::vector<Graphic*>& Graphics() const { return graphics_; }

    /// A top canvas and its graphics: `first` to `end` of the walk's list while gathering, of
    /// `Graphics()` once gathered.
    struct CanvasRun {
        bool screen; // a screen canvas, drawn after the world ones
        int sortingOrder;
        size_t first, end;
    };
    /// The world canvases in drawing order, each with its share of `Graphics()`; the screen canvases'
    /// graphics follow theirs.
    const std::vector<CanvasRun>& WorldCanvases() const { return worldCanvases_; }

private:
    static constexpr int32_t NoCanvas = -1, ShutCanvas = -2; // none above; one above that draws nothing

    // An object with canvases met on the way down: the canvas above it, the first run it may open, and
    // whether it opens runs (it lies under no other top canvas).
    struct Opened {
        int32_t above;
        size_t firstRun;
        bool opens;
    };

    std::vector<Opened> opened_;
    std::vector<Graphic*> walkedGraphics_; // by hierarchy
    std::vector<CanvasRun> canvases_;
    std::vector<CanvasRun> worldCanvases_, screenCanvases_;
    std::vector<Graphic*> graphics_;
};

} // namespace Engine
