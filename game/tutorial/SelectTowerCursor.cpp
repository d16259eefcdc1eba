#include "tutorial/SelectTowerCursor.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

namespace TD::Game::Tutorial {

using Core::Events::Action;
using Core::Events::EventManager;

void SelectTowerCursor::Start() {
    EventManager::Subscribe(this,
                            Action<Core::Events::TowerPivotClick>(&SelectTowerCursor::SetPosition, this));
}

void SelectTowerCursor::OnDestroy() {
    EventManager::Unsubscribe(Action<Core::Events::TowerPivotClick>(&SelectTowerCursor::SetPosition, this));
}

void SelectTowerCursor::SetPosition(const Core::Events::TowerPivotClick& event) {
    if (arrowTransform && event.TowerPivot)
        arrowTransform->GetTransform().SetPosition(event.TowerPivot->BuildMenuPosition());
}

} // namespace TD::Game::Tutorial
