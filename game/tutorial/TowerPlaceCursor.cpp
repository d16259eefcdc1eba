#include "tutorial/TowerPlaceCursor.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

namespace TD::Game::Tutorial {

using Core::Events::Action;
using Core::Events::EventManager;

void TowerPlaceCursor::Awake() {
    EventManager::Subscribe(this, Action<Core::Events::StartLevel>(&TowerPlaceCursor::OnStartLevel, this));
}

void TowerPlaceCursor::OnDestroy() {
    EventManager::Unsubscribe(Action<Core::Events::StartLevel>(&TowerPlaceCursor::OnStartLevel, this));
}

void TowerPlaceCursor::OnStartLevel(const Core::Events::StartLevel&) {
    if (!arrowTransform || !environment) return;
    if (const TowerPivot* place = environment->GetComponentInChildren<TowerPivot>())
        arrowTransform->GetTransform().SetPosition(place->GetTransform().GetPosition() + offset);
}

} // namespace TD::Game::Tutorial
