/*
 * Listens for place clicks from `Start` on and moves the hint's object to the clicked place's menu
 * position; a click without a place leaves it where it was.
 */
#include "tutorial/SelectTowerCursor.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

namespace TD::Game::Tutorial {

using Core::Events::EventManager;

void SelectTowerCursor::Start() {
    subscription = EventManager::Subscribe(this, &SelectTowerCursor::SetPosition);
}

void SelectTowerCursor::SetPosition(const Core::Events::TowerPivotClick& event) {
    if (arrowTransform && event.TowerPivot)
        arrowTransform->GetTransform().SetPosition(event.TowerPivot->BuildMenuPosition());
}

} // namespace TD::Game::Tutorial
