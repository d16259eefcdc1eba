/*
 * Works out where a UI rectangle lies on its canvas and on the screen. CanvasFrame climbs the
 * parents to the canvas and, on the way back, gives each level its unscaled rectangle and a frame
 * that applies its own and its ancestors' scales. The screen queries take points through that
 * frame and then through CanvasToScreen. No result is cached here, so each query walks the chain
 * again.
 */
#include "engine/RectTransform.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace Engine {

Vector2 RectTransform::GetAnchoredPosition() const { return GetTransform().GetLocalPosition().XY(); }

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3 p = GetTransform().GetLocalPosition();
    GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

RectTransform::Frame RectTransform::CanvasFrame(Rect* rect) const {
    const Canvas* ownCanvas = GetGameObject().GetComponent<Canvas>();
    // The rectangle is laid around the canvas object's origin: a size of 200 by 100 with the pivot
    // at 0.5, 0.5 starts at (-100, -50).
    if (ownCanvas && ownCanvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) {
        // A world canvas is placed by its object's transform, so its own scale applies there.
        *rect = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
        return {};
    }
    Rect parentRect;
    Frame parentFrame;
    const Transform* parent = GetTransform().GetParent();
    const RectTransform* parentRt = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (ownCanvas || !parentRt) {
        // A screen canvas covers the screen, whatever its own layout says.
        Vector2 size = Canvas::ScreenCanvasSize();
        parentRect = {0, 0, size.x, size.y};
        if (ownCanvas) {
            *rect = parentRect;
            return {};
        }
    } else {
        parentFrame = parentRt->CanvasFrame(&parentRect);
    }
    // With a parent 800 wide at 0, anchors 0.25 and 0.75 give 200 and 600. A size delta of -20
    // makes the width 380, and a centred pivot with no offset puts p.x at 400 and the left edge at
    // 210.
    float ax0 = parentRect.x + anchorMin_.x * parentRect.width,
          ax1 = parentRect.x + anchorMax_.x * parentRect.width;
    float ay0 = parentRect.y + anchorMin_.y * parentRect.height,
          ay1 = parentRect.y + anchorMax_.y * parentRect.height;
    float w = ax1 - ax0 + sizeDelta_.x, h = ay1 - ay0 + sizeDelta_.y;
    Vector2 at = GetAnchoredPosition();
    Vector2 p{ax0 + (ax1 - ax0) * pivot_.x + at.x, ay0 + (ay1 - ay0) * pivot_.y + at.y};
    *rect = {p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
    // For p.x = 100 and a scale of 2 the offset is -100: 100 stays where it is and 110 goes to
    // 120.
    Vector3 s = GetTransform().GetLocalScale();
    // Scaling about the pivot: q -> p + s (q - p), then the parent's mapping.
    return {{parentFrame.offset.x + parentFrame.scale.x * (p.x - s.x * p.x),
             parentFrame.offset.y + parentFrame.scale.y * (p.y - s.y * p.y)},
            {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y}};
}

Vector2 RectTransform::CanvasToScreen(Vector2 canvasPoint) const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) {
        const Camera* camera = Camera::Main();
        Vector3 world = canvas->GetTransform().TransformPoint(Vector3(canvasPoint / Canvas::PixelsPerUnit));
        // With no main camera the world position is returned as it is.
        return camera ? camera->WorldToScreenPoint(world) : world.XY();
    }
    return canvasPoint * Canvas::ScaleFactor();
}

Rect RectTransform::GetRect() const {
    Rect rect;
    CanvasFrame(&rect);
    return rect;
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    Rect r;
    Frame f = CanvasFrame(&r);
    return {CanvasToScreen(f.Apply({r.x, r.y})), CanvasToScreen(f.Apply({r.x + r.width, r.y})),
            CanvasToScreen(f.Apply({r.x + r.width, r.y + r.height})),
            CanvasToScreen(f.Apply({r.x, r.y + r.height}))};
}

Rect RectTransform::GetScreenRect() const {
    auto corners = GetScreenCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    // Taking the extremes of all four corners also holds when a scale is negative or a world
    // canvas is turned.
    for (Vector2 c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float RectTransform::ScreenPixelsPerUnit() const {
    Rect r;
    Frame f = CanvasFrame(&r);
    // Measured along y alone, so a scale that differs in x does not show.
    return Vector2::Distance(CanvasToScreen(f.Apply({0, 0})), CanvasToScreen(f.Apply({0, 1})));
}

} // namespace Engine
