#include "towers/BuildMenuNativePosition.h"

#include "touch/MainSceneCamera.h"
#include "touch/SpriteRendererButton.h"

#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace TD::Game {

void BuildMenuNativePosition::OnEnable() {
    const MainSceneCamera* sceneCamera = MainSceneCamera::Instance.Get();
    const Engine::Camera* cam = sceneCamera ? sceneCamera->MainCamera() : nullptr;
    if (!cam) return;
    TryInit(*cam);
    KeepButtonsClearOfInterface(*cam);
}

void BuildMenuNativePosition::TryInit(const Engine::Camera& cam) {
    if (isInited) return;
    isInited = true;
    // The viewport box 13 %..83 % of the width and 23 %..67 % of the height, in world units.
    const float minX = cam.ViewportToWorldPoint({0.13f, 0}).x;
    const float minY = cam.ViewportToWorldPoint({0, 0.23f}).y;
    const float maxX = cam.ViewportToWorldPoint({0.83f, 0}).x;
    const float maxY = cam.ViewportToWorldPoint({0, 0.67f}).y;
    const Engine::Vector3 p = GetTransform().GetPosition();
    clampedPosition = {Engine::Mathf::Clamp(p.x, minX, maxX), Engine::Mathf::Clamp(p.y, minY, maxY), 0};
}

// The HUD takes a tap before the field does, so a menu button under a HUD button could not be pressed
// (and the tap would press the HUD button instead). The menu slides towards the middle of the screen
// until every button is clear, or stays where the box put it when no place on the way is.
void BuildMenuNativePosition::KeepButtonsClearOfInterface(const Engine::Camera& cam) {
    Engine::Transform& transform = GetTransform();
    const std::vector<Engine::Rect> interface = Engine::EventSystem::ScreenTargetRects();
    transform.SetPosition(MainSceneCamera::SlideTowardsMiddle(clampedPosition, [&](Engine::Vector3 at) {
        transform.SetPosition(at);
        return !AnyButtonCovered(cam, interface);
    }));
}

bool BuildMenuNativePosition::AnyButtonCovered(const Engine::Camera& cam,
                                               const std::vector<Engine::Rect>& interface) const {
    for (const SpriteRendererButton* button :
         GetGameObject().GetComponentsInChildren<SpriteRendererButton>()) {
        const auto* area = button->GetGameObject().GetComponent<Engine::BoxCollider2D>();
        if (!area) continue;
        const Engine::Transform& place = button->GetTransform();
        const Engine::Vector2 centre = area->GetOffset(), half = area->GetSize() * 0.5f;
        // The middle and the corners, a little inside: where a finger would go.
        for (const Engine::Vector2 corner :
             {Engine::Vector2{0, 0}, {-0.8f, -0.8f}, {0.8f, -0.8f}, {-0.8f, 0.8f}, {0.8f, 0.8f}}) {
            const Engine::Vector3 point =
                place.TransformPoint({centre.x + corner.x * half.x, centre.y + corner.y * half.y, 0});
            const Engine::Vector2 screen = cam.WorldToScreenPoint(point);
            for (const Engine::Rect& rect : interface)
                if (rect.Contains(screen)) return true;
        }
    }
    return false;
}

} // namespace TD::Game
