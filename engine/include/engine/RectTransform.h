#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"

#include <array>

namespace Engine {

class Canvas;

/// The layout rectangle of a UI object inside its parent's rectangle (or its canvas), in reference
/// pixels: the anchors pick a point or area of the parent, the pivot is the point of this rectangle
/// placed there, offset by the object's local position (its anchored position). The object's local
/// scale scales the rectangle, and everything below it, about the pivot.
class RectTransform final : public Component {
public:
    RectTransform() = default;
    /// A rectangle of `size` anchored at the same point `anchor` of its parent, pivot in its middle.
    explicit RectTransform(Vector2 size, Vector2 anchor = {0.5f, 0.5f})
        : anchorMin_(anchor), anchorMax_(anchor), sizeDelta_(size) {}

    Vector2 GetAnchorMin() const { return anchorMin_; }
    Vector2 GetAnchorMax() const { return anchorMax_; }
    /// Sets the anchor area as fractions of the parent rectangle (origin bottom left).
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vector2 GetPivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    /// The size added to the anchor area (the plain size when both anchors coincide).
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    /// The pivot's offset from the anchor point: the x and y of the object's local position.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The rectangle in its own (unscaled) layout units.
    Rect GetRect() const;
    /// The canvas this rectangle belongs to (the nearest one above or on it), or nullptr.
    Canvas* GetCanvas() const;
    /// The corners in screen pixels (origin bottom left), scale applied, a world canvas seen
    /// through the main camera: lower left, lower right, upper right, upper left.
    std::array<Vector2, 4> GetScreenCorners() const;
    /// The screen pixels covered (origin bottom left), for hit tests and scripts.
    Rect GetScreenRect() const;
    /// Screen pixels per layout unit of this rectangle (for the size of its text).
    float ScreenPixelsPerUnit() const;

private:
    struct Frame {
        Vector2 offset;
        Vector2 scale{1, 1};
        Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    };
    // Maps this rectangle's layout units to canvas units, scale of it and its parents applied.
    Frame CanvasFrame(Rect* rect) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

} // namespace Engine
