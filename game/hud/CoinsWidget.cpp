/*
 * Feeds the base widget from the level balance: CurValue reads the controller's coins on demand,
 * and each LevelBalanceChange event hands its Coins to OnValueChange.
 */
#include "hud/CoinsWidget.h"

#include "core/EventManager.h"
#include "economy/LevelBalanceController.h"

namespace TD::Game::UI {

using Core::Events::EventManager;
using Core::Events::LevelBalanceChange;

Core::Events::Subscription CoinsWidget::Subscribe() {
    return EventManager::Subscribe(this, &CoinsWidget::OnLevelBalanceChange);
}

int32_t CoinsWidget::CurValue() const { return Core::Game::LevelBalanceController::Instance->Coins(); }

void CoinsWidget::OnLevelBalanceChange(const LevelBalanceChange& event) { OnValueChange(event.Coins); }

} // namespace TD::Game::UI
