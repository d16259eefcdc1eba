#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

/// The root of a UI tree. A screen canvas lays its children out in reference pixels of a 1920×1080
/// screen, scaled so that the screen's short side is 1080 of them: a text or a button keeps its size on a
/// phone turned either way, and the canvas is as wide (or tall) as the screen's shape makes it, 1440 at
/// 4:3, 2520 at 21:9, 1920 tall held upright. A world canvas sits at its object's position in the world,
/// 100 reference pixels per world unit, and is drawn through the main camera.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    static constexpr float ReferenceWidth = 1920;
    static constexpr float ReferenceHeight = 1080;
    static constexpr float PixelsPerUnit = 100;

    Canvas() { drawnKind_ = DrawnCanvas; }
    explicit Canvas(RenderMode mode) : mode_(mode) { drawnKind_ = DrawnCanvas; }

    RenderMode GetRenderMode() const { return mode_; }
    void SetRenderMode(RenderMode mode) { mode_ = mode; }
    /// The drawing order (higher on top), then hierarchy order: a screen canvas among the screen canvases,
    /// over the world; a world canvas among the world's sprites, after the sprites of the same order.
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Screen pixels per reference pixel on the current screen (screen canvases).
    static float ScaleFactor();
    /// The size of a screen canvas in reference pixels on the current screen.
    static Vector2 ScreenCanvasSize();

private:
    RenderMode mode_ = RenderMode::ScreenSpace;
    int sortingOrder_ = 0;
};

} // namespace Engine
