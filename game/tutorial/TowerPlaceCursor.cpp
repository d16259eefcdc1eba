/*
 * Scans the tower places under `environment` on `StartLevel` and moves the hint's object onto the
 * closest; with no place found it stays where it was.
 */
#include "tutorial/TowerPlaceCursor.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace TD::Game::Tutorial {

using Core::Events::EventManager;

void TowerPlaceCursor::Awake() {
    subscription = EventManager::Subscribe(this, &TowerPlaceCursor::OnStartLevel);
}

// The place nearest the middle of the view: the edges carry the spawn previews and the HUD.
void TowerPlaceCursor::OnStartLevel(const Core::Events::StartLevel&) {
    if (!arrowTransform || !environment) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 middle = camera ? camera->GetTransform().GetPosition() : Engine::Vector3();
    const TowerPivot* nearest = nullptr;
    float best = 0;
    for (const TowerPivot* place : environment->GetComponentsInChildren<TowerPivot>()) {
        const Engine::Vector3 at = place->GetTransform().GetPosition();
        // Only x and y count, so the camera's own depth does not affect the choice.
        const float distance = Engine::Vector2::Distance({at.x, at.y}, {middle.x, middle.y});
        // The `nearest` test lets the first place in, as `best` starts at 0; on a tie the earlier
        // place stays.
        if (nearest && distance >= best) continue;
        nearest = place;
        best = distance;
    }
    if (nearest) arrowTransform->GetTransform().SetPosition(nearest->GetTransform().GetPosition());
}

} // namespace TD::Game::Tutorial
