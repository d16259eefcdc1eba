#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rect.h"

#include <vector>

namespace Engine {

class GameObject;
class PointerHandler;

/// Routes the primary pointer to the UI: each tick the top-most raycast target under the pointer
/// receives pointer down; the element pressed receives up, exit when the pointer leaves it, and
/// click when the pointer comes up over it again. A mouse with no button held hovers over the element
/// under it. One per scene that has UI.
class EventSystem final : public Component {
public:
    /// The top-most raycast target at a screen point (origin bottom left), or nullptr: screen
    /// canvases by sorting order and hierarchy (last on top), above the world canvases.
    static GameObject* RaycastAt(Vector2 screen);
    /// The screen rectangles (origin bottom left) of the raycast targets on screen canvases: the
    /// interface that takes a tap before the world under it, wherever the camera looks.
    static std::vector<Rect> ScreenTargetRects();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Send(void (PointerHandler::*event)());
    void Hover(GameObject* handler);

    Ref<GameObject> pressed_;
    Ref<GameObject> handler_;
    Ref<GameObject> hovered_;
    Vector2 hoveredAt_{-1, -1};
    bool exited_ = false;
};

} // namespace Engine
