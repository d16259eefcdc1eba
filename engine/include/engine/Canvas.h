#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

/// The root of a UI tree. A screen canvas lays its children out in reference pixels of a
/// 1920×1080 screen and scales them by the smaller of the width and height ratios, so the whole
/// reference layout stays visible at any window shape. A world canvas sits at its object's
/// position in the world, 100 reference pixels per world unit, and is drawn through the main camera.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    static constexpr float ReferenceWidth = 1920;
    static constexpr float ReferenceHeight = 1080;
    static constexpr float PixelsPerUnit = 100;

    Canvas() = default;
    explicit Canvas(RenderMode mode) : mode_(mode) {}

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
