/*
 * Moves the map camera along x. While no window is open, Update hands each frame to touch or mouse
 * handling. Drags go through PanCamera, which turns screen travel into world travel, while the
 * wheel and the return to the active level hand their x straight to SetCameraX. All of them end
 * there, so the bounds hold for every kind of move.
 */
#include "map/MapCameraScroller.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "map/LevelsHolder.h"
#include "ui/WindowsController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace TD::Game::Map {

void MapCameraScroller::Awake() {
    cam = GetGameObject().GetComponent<Engine::Camera>();
    subscription = Core::Events::EventManager::Subscribe(this, &MapCameraScroller::OnStartMap);
}

void MapCameraScroller::OnStartMap(const Core::Events::StartMap&) { ReturnToActiveLevel(); }

void MapCameraScroller::ReturnToActiveLevel() {
    if (levelsHolder) SetCameraX(levelsHolder->GetActiveLevelPosition().x);
}

void MapCameraScroller::Update() {
    if (Core::Game::UI::WindowsController::Instance->HasAnyOpenedWindow()) return;
    // A browser reports touch for a laptop's screen too, yet its players drag with the mouse.
    if (Engine::Input::TouchSupported() && !Engine::Application::IsWebBuild())
        HandleTouch();
    else
        HandleMouse();
}

void MapCameraScroller::HandleTouch() {
    // With two or more fingers down nothing pans.
    if (Engine::Input::TouchCount() != 1) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) {
        lastPanPosition = {touch.position.x, touch.position.y, 0};
        panFingerId = touch.fingerId;
        return;
    }
    // A finger with another id, such as one left over from a two-finger touch, is ignored, because
    // `lastPanPosition` was not recorded for it.
    if (touch.fingerId == panFingerId && touch.phase == Engine::TouchPhase::Moved)
        PanCamera({touch.position.x, touch.position.y, 0});
}

void MapCameraScroller::HandleMouse() {
    const Engine::Vector2 wheel = Engine::Input::MouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0)
        SetCameraX(GetTransform().GetPosition().x + (wheel.x - wheel.y) * WheelStep);
    const Engine::Vector2 mouse = Engine::Input::MousePosition();
    // The frame of the press just records the start, so the first drag step is measured from the
    // press and the camera does not jump.
    if (Engine::Input::GetMouseButtonDown(0))
        lastPanPosition = {mouse.x, mouse.y, 0};
    else if (Engine::Input::GetMouseButton(0))
        PanCamera({mouse.x, mouse.y, 0});
}

void MapCameraScroller::PanCamera(Engine::Vector3 newPanPosition) {
    // Old minus new: a drag to the left gives positive travel and moves the camera right, so the
    // map follows the pointer.
    const Engine::Vector3 travel = lastPanPosition - newPanPosition;
    // The travel is a vector, so the viewport's offset at the screen origin is taken off again.
    const float viewportX =
        cam->ScreenToViewportPoint({travel.x, travel.y}).x - cam->ScreenToViewportPoint({}).x;
    const float viewWidth = 2 * cam->HalfWidth();
    // A drag over a tenth of the view moves 0.1 * 20 * 19.2 / 19.2 = 2 units in a view 19.2 wide,
    // and 1 unit in a view 9.6 wide.
    SetCameraX(GetTransform().GetPosition().x + viewportX * PanSpeed * viewWidth / ReferenceViewWidth);
    lastPanPosition = newPanPosition;
}

void MapCameraScroller::SetCameraX(float x) {
    Engine::Vector3 position = GetTransform().GetPosition();
    position.x = Engine::Mathf::Clamp(x, boundsX[0], boundsX[1]);
    GetTransform().SetPosition(position);
}

} // namespace TD::Game::Map
