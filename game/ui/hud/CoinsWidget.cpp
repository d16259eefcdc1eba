/*
 * Shows the level's coins. ValueWidget subscribes it on start and displays CurValue once; after
 * that each LevelBalanceChange event brings the amount to show.
 */
#include "ui/hud/CoinsWidget.h"

#include "core/EventManager.h"
#include "economy/LevelBalanceController.h"

namespace TD::Game::UI {

using Core::Events::Action;
using Core::Events::EventManager;
using Core::Events::LevelBalanceChange;

void CoinsWidget::Subscribe() {
    EventManager::Subscribe(this, Action<LevelBalanceChange>(&CoinsWidget::OnLevelBalanceChange, this));
}

void CoinsWidget::UnSubscribe() {
    // The same method and object pair as in Subscribe is built again to name the subscription to
    // remove.
    EventManager::Unsubscribe(Action<LevelBalanceChange>(&CoinsWidget::OnLevelBalanceChange, this));
}

int32_t CoinsWidget::CurValue() const { return Core::Game::LevelBalanceController::Instance->Coins(); }

void CoinsWidget::OnLevelBalanceChange(const LevelBalanceChange& event) { OnValueChange(event.Coins); }

} // namespace TD::Game::UI
