#include "touch/ClickFromCamera.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "touch/SpriteRendererButton.h"
#include "ui/WindowsController.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace TD::Game {

void ClickFromCamera::Awake() { mainCamera = GetGameObject().GetComponent<Engine::Camera>(); }

// A press the interface takes is the interface's to its end: by the release the window it closes is gone,
// and the HUD button under the finger has done its work, so the field must not take it as a tap too. Its
// release over a sprite button does nothing, as a tap does while a window is open; over nothing it is an
// empty click as any other.
void ClickFromCamera::LateUpdate() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        pressTakenByUi = PressTakenByUi();
        spriteButton = pressTakenByUi ? nullptr : GetTargetButton();
    }
    UpdatePointed();
    if (!Engine::Input::GetMouseButtonUp(0)) return;
    SpriteRendererButton* target = GetTargetButton();
    const bool same = target && target == spriteButton.Get();
    const bool takenByUi = pressTakenByUi;
    spriteButton.Reset();
    pressTakenByUi = false;
    if (same)
        target->Click();
    else if (!(takenByUi && target))
        Core::Events::EventManager::Fire(Core::Events::EmptyClick());
}

// A held press points at the button it began on while it stays there; a mouse with no button held points
// at what it is over, unless the interface is. A finger that is not down points at nothing.
// Found again only when it may have changed: the pointer moved or was pressed or released, or the button
// pointed at went away.
void ClickFromCamera::UpdatePointed() {
    const Engine::Vector2 at = Engine::Input::MousePosition();
    const SpriteRendererButton* before = pointed.Get();
    if (at == pointedAt && !Engine::Input::GetMouseButtonDown(0) && !Engine::Input::GetMouseButtonUp(0) &&
        (!before || before->IsActiveAndEnabled()))
        return;
    pointedAt = at;
    SpriteRendererButton* now = nullptr;
    if (Engine::Input::GetMouseButton(0)) {
        SpriteRendererButton* under = spriteButton ? GetTargetButton() : nullptr;
        if (under == spriteButton.Get()) now = under;
    } else if (!Engine::Input::TouchSupported() && !PressTakenByUi()) {
        now = GetTargetButton();
    }
    if (now == pointed.Get()) return;
    if (SpriteRendererButton* before = pointed.Get()) before->SetPointed(false);
    pointed = now;
    if (now) now->SetPointed(true);
}

void ClickFromCamera::OnDisable() {
    if (SpriteRendererButton* before = pointed.Get()) before->SetPointed(false);
    pointed.Reset();
}

bool ClickFromCamera::PressTakenByUi() {
    const auto* windows = Core::Game::UI::WindowsController::Instance.Get();
    return (windows && windows->HasAnyOpenedWindow()) ||
           Engine::EventSystem::RaycastAt(Engine::Input::MousePosition()) != nullptr;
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
