/*
 * Turns a press and a release over one level selector into a click on it. The press remembers the
 * selector under the pointer, and the release looks again and compares.
 */
#include "map/SelectorTaps.h"

#include "map/LevelSelector.h"
#include "ui/WindowsController.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

namespace TD::Game::Map {

void SelectorTaps::Awake() { camera = GetGameObject().GetComponent<Engine::Camera>(); }

void SelectorTaps::LateUpdate() {
    if (Engine::Input::GetMouseButtonDown(0)) pressed = SelectorUnderPointer();
    if (!Engine::Input::GetMouseButtonUp(0)) return;
    LevelSelector* released = SelectorUnderPointer();
    // The null test keeps a press and a release that both hit nothing from counting as a match.
    const bool sameSelector = released && released == pressed.Get();
    // Cleared on every release, so an old press cannot pair with a later one.
    pressed = nullptr;
    if (sameSelector && !Core::Game::UI::WindowsController::Instance->HasAnyOpenedWindow())
        released->OnClick();
}

LevelSelector* SelectorTaps::SelectorUnderPointer() const {
    if (!camera) return nullptr;
    const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Input::MousePosition());
    // Colliders that belong to no selector are passed over, so they do not block one that overlaps
    // them.
    for (Engine::Collider2D* hit : Engine::Physics2D::OverlapPointAll({world.x, world.y}))
        if (auto* selector = hit->GetGameObject().GetComponentInParent<LevelSelector>()) return selector;
    return nullptr;
}

} // namespace TD::Game::Map
