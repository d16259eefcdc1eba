#include "touch/ClickFromCamera.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "touch/SpriteRendererButton.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace TD::Game {

void ClickFromCamera::Awake() { mainCamera = GetGameObject().GetComponent<Engine::Camera>(); }

void ClickFromCamera::LateUpdate() {
    if (Engine::Input::GetMouseButtonDown(0)) spriteButton = GetTargetButton();
    if (!Engine::Input::GetMouseButtonUp(0)) return;
    SpriteRendererButton* target = GetTargetButton();
    const bool same = target && target == spriteButton.Get();
    spriteButton.Reset();
    if (same)
        target->Click();
    else
        Core::Events::EventManager::Fire(Core::Events::EmptyClick());
}

SpriteRendererButton* ClickFromCamera::GetTargetButton() {
    if (!mainCamera) return nullptr;
    const Engine::Vector3 world = mainCamera->ScreenToWorldPoint(Engine::Input::MousePosition());
    if (Engine::Physics2D::OverlapPoint({world.x, world.y}, hits) == 0) return nullptr;
    for (Engine::Collider2D* collider : hits) {
        auto* button = collider->GetGameObject().GetComponent<SpriteRendererButton>();
        if (button && button->Layer() == 1) return button;
    }
    // Without a layer-1 button the last collider decides, even when it carries none.
    return hits.back()->GetGameObject().GetComponent<SpriteRendererButton>();
}

} // namespace TD::Game
