/*
 * Re-aims the tower-choice hint when a tower place is clicked, and hides it on an empty click or
 * an upgrade pivot click. The place's buttons are read as they stand when the event arrives, so
 * they must be opened and priced by then, and `arrow` must already be active.
 */
#include "tutorial/TowerChoiceAim.h"

#include "core/EventManager.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"
#include "ui/SpriteAnimation.h"

namespace TD::Game::Tutorial {

using Core::Events::EventManager;

void TowerChoiceAim::Start() {
    subscriptions.push_back(EventManager::Subscribe(this, &TowerChoiceAim::OnTowerPivotClick));
    subscriptions.push_back(EventManager::Subscribe(this, &TowerChoiceAim::OnMenuClosed));
    subscriptions.push_back(EventManager::Subscribe(this, &TowerChoiceAim::OnTowerMenu));
}

// Runs after the hint was shown and its object put beside the menu; only the aim moves.
void TowerChoiceAim::OnTowerPivotClick(const Core::Events::TowerPivotClick& event) {
    const TowerPivot* place = event.TowerPivot.Get();
    if (!place || !aim || !arrow || !arrow->GetGameObject().ActiveSelf()) return;
    const BuyTowerButton* chosen = nullptr;
    // Being affordable counts first, then the larger x; an equal button does not replace the one
    // found first. An affordable button at x = 1 beats an unaffordable one at x = 3.
    auto better = [](const BuyTowerButton& a, const BuyTowerButton& b) {
        if (a.ShowsUnaffordable() != b.ShowsUnaffordable()) return !a.ShowsUnaffordable();
        return a.GetTransform().GetPosition().x > b.GetTransform().GetPosition().x;
    };
    for (const auto& [type, button] : place->buyButtonsDict)
        if (button && button->IsOpened() && (!chosen || better(*button, *chosen))) chosen = button.Get();
    if (!chosen) return Hide();
    const Engine::Vector3 target = chosen->GetTransform().GetPosition();
    const Engine::Vector3 centre = place->BuildMenuPosition() - Engine::Vector3(2.1f, 0, 0);
    // From the right of a button right of the menu's middle, else mirrored from its left.
    const float side = target.x >= centre.x ? 1.0f : -1.0f;
    Engine::Transform& transform = aim->GetTransform();
    // With `centre.x` at 2.9 and the default gap, a button at x = 2 gives side -1, so `aim` is
    // mirrored and lands at x = 1.45.
    transform.SetLocalScale({side, 1, 1});
    transform.SetPosition(target + Engine::Vector3(side * tipGap, 0, 0));
}

void TowerChoiceAim::OnMenuClosed(const Core::Events::EmptyClick&) { Hide(); }

void TowerChoiceAim::OnTowerMenu(const Core::Events::UpgradePivotClick&) { Hide(); }

void TowerChoiceAim::Hide() {
    if (arrow) arrow->Disable();
}

} // namespace TD::Game::Tutorial
