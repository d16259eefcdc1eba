/*
 * Turns the mouse state into pointer events for UI elements. Each update handles hover first, then
 * press, exit and release, using hit tests against the graphics in reverse drawing order. The
 * element hit and the object handling its events are remembered separately from press to release,
 * so later events go to the original handler wherever the pointer has moved.
 */
#include "engine/EventSystem.h"

#include "DrawOrder.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Engine {
namespace {

// The element itself or the nearest parent with a handler receives the events.
GameObject* HandlerOf(GameObject* hit) {
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->GetParent())
        for (const auto& c : t->GetGameObject().Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return &t->GetGameObject();
    return nullptr;
}

} // namespace

GameObject* EventSystem::RaycastAt(Vector2 screen) {
    DrawOrder order;
    order.Gather(World::Current());
    const std::vector<Graphic*>& graphics = order.Graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!(*it)->IsRaycastTarget()) continue;
        const auto* rect = (*it)->GetGameObject().GetComponent<RectTransform>();
        // The top-most raycast target ends the search even if nothing handles its events, so it
        // blocks whatever lies beneath.
        if (rect && rect->GetScreenRect().Contains(screen)) return &(*it)->GetGameObject();
    }
    return nullptr;
}

std::vector<Rect> EventSystem::ScreenTargetRects() {
    DrawOrder order;
    order.Gather(World::Current());
    // The screen canvases' graphics follow the world canvases' ones.
    const std::vector<Graphic*>& graphics = order.Graphics();
    const auto& worldCanvases = order.WorldCanvases();
    std::vector<Rect> rects;
    // The last world canvas's end is where the screen graphics start: world canvases with 3 and 2
    // graphics make the loop begin at 5.
    for (size_t i = worldCanvases.empty() ? 0 : worldCanvases.back().end; i < graphics.size(); ++i) {
        if (!graphics[i]->IsRaycastTarget()) continue;
        if (const auto* rect = graphics[i]->GetGameObject().GetComponent<RectTransform>())
            rects.push_back(rect->GetScreenRect());
    }
    return rects;
}

void EventSystem::Send(void (PointerHandler::*event)()) {
    // The handler may have been destroyed since the press; the event is then dropped.
    GameObject* target = handler_.Get();
    if (!target) return;
    for (const auto& c : target->Components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled())
            World::Guard("pointer event", c.get(), [&] { (h->*event)(); });
}

void EventSystem::Hover(GameObject* handler) {
    if (handler == hovered_.Get()) return;
    // The old handler is told the pointer left before the new one is told it arrived.
    for (bool over : {false, true}) {
        GameObject* target = over ? handler : hovered_.Get();
        if (!target) continue;
        for (const auto& c : target->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled())
                World::Guard("pointer event", c.get(), [&] { h->OnPointerHover(over); });
    }
    hovered_ = handler;
}

void EventSystem::Update() {
    Vector2 at = Input::MousePosition();
    // A finger leaves the pointer where it lifted: only a mouse hovers. Looked for again only when the
    // pointer moved or the element under it went away.
    const GameObject* hovered = hovered_.Get();
    // A handle that was set but now gives null means the hovered object is gone, which calls for a
    // new search even with a still pointer.
    const bool stale = at != hoveredAt_ || (hovered_.IsSet() && !(hovered && hovered->ActiveInHierarchy()));
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0) && stale) {
        hoveredAt_ = at;
        Hover(Input::TouchSupported() ? nullptr : HandlerOf(RaycastAt(at)));
    }
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = RaycastAt(at);
        handler_ = HandlerOf(pressed_.Get());
        exited_ = false;
        Send(&PointerHandler::OnPointerDown);
    }
    // Tested again after the down event, whose handlers may have changed the UI. The element hit
    // is compared, not its handler, so releasing over a different child of the same button is no
    // click.
    bool over = pressed_.Get() && RaycastAt(at) == pressed_.Get();
    if (pressed_.Get() && !over && !exited_) {
        // Exit is sent once per press. Coming back does not clear the flag, yet a release over the
        // element still clicks.
        exited_ = true;
        Send(&PointerHandler::OnPointerExit);
    }
    if (Input::GetMouseButtonUp(0) && pressed_.Get()) {
        Send(&PointerHandler::OnPointerUp);
        if (over) Send(&PointerHandler::OnPointerClick);
        // Cleared after up and click, since Send reads handler_.
        pressed_ = nullptr;
        handler_ = nullptr;
    }
}

void EventSystem::OnDisable() {
    // The hovered handler is told the pointer left, while a press under way is forgotten without
    // an event.
    Hover(nullptr);
    pressed_ = nullptr;
    handler_ = nullptr;
}

} // namespace Engine
