#pragma once

#include "engine/Component.h"
#include "engine/Tinted.h"

namespace Engine {

/// A drawn UI element (image or text) on a `RectTransform` inside a canvas. Raycast targets are
/// what the pointer hits; the top-most one under the pointer receives the pointer events.
class Graphic : public Component, public Tinted {
public:
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    /// Whether the pointer can hit it.
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    explicit Graphic(Color color, bool raycastTarget) : color_(color), raycastTarget_(raycastTarget) {
        drawnKind_ = DrawnGraphic;
    }

private:
    Color color_;
    bool raycastTarget_;
};

} // namespace Engine
