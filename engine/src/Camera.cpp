/*
 * Converts points between screen pixels, viewport fractions and the world, and finds the main
 * camera. Screen and world conversions go through the viewport, where 0.5, 0.5 is the camera's
 * position. Cameras list themselves while enabled, which lets the main-camera lookup usually skip
 * the scene search.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
float Aspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

// On a screen narrower than the reference aspect the height grows to keep the width in view. With
// size 5 and reference 2, an aspect of 1 gives half height 10 and half width 10, the same 5 * 2
// wide as at the reference.
float Camera::HalfHeight() const { return orthographicSize_ * std::max(1.0f, referenceAspect_ / Aspect()); }
float Camera::HalfWidth() const { return HalfHeight() * Aspect(); }

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const {
    return {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height())};
}

Vector2 Camera::ViewportToScreenPoint(Vector2 viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()),
            viewport.y * static_cast<float>(Screen::Height())};
}

Vector3 Camera::ViewportToWorldPoint(Vector2 viewport) const {
    Vector3 eye = GetTransform().GetPosition();
    return {eye.x + (viewport.x - 0.5f) * 2 * HalfWidth(), eye.y + (viewport.y - 0.5f) * 2 * HalfHeight(), 0};
}

Vector2 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = GetTransform().GetPosition();
    return {(world.x - eye.x) / (2 * HalfWidth()) + 0.5f, (world.y - eye.y) / (2 * HalfHeight()) + 0.5f};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Camera* Camera::Main() {
    // What the search of the scenes below finds, when at most one camera can be it.
    Camera* only = nullptr;
    int candidates = 0;
    for (Camera* c : Enabled()) {
        GameObject& g = c->GetGameObject();
        // The last test drops a camera that its object's GetComponent would not return, since the
        // search below could not find it either.
        if (c->IsActiveAndEnabled() && !g.IsDestroying() && g.CompareTag("MainCamera") &&
            g.GetComponent<Camera>() == c) {
            only = c;
            ++candidates;
        }
    }
    // With several candidates the list's enabling order must not decide, so the scene search
    // picks.
    if (candidates <= 1) return only;
    for (GameObject* g : World::Current().FindAllWithTag("MainCamera"))
        if (auto* c = g->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace Engine
