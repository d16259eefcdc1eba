/*
 * Shows the hard currency of the player's balance. ValueWidget subscribes it and reads CurValue
 * once on start; later numbers arrive with BalanceChange events.
 */
#include "ui/hud/CrystalsWidget.h"

#include "core/EventManager.h"
#include "economy/BalanceController.h"

namespace TD::Game::UI {

using Core::Events::Action;
using Core::Events::BalanceChange;
using Core::Events::EventManager;

void CrystalsWidget::Subscribe() {
    EventManager::Subscribe(this, Action<BalanceChange>(&CrystalsWidget::OnBalanceChange, this));
}

void CrystalsWidget::UnSubscribe() {
    EventManager::Unsubscribe(Action<BalanceChange>(&CrystalsWidget::OnBalanceChange, this));
}

int32_t CrystalsWidget::CurValue() const {
    return Core::Game::BalanceController::Instance->Balance().HardCurrency;
}

void CrystalsWidget::OnBalanceChange(const BalanceChange& event) {
    // The event's amount replaces the number shown; it is not added to it.
    OnValueChange(event.PriceInfo.HardCurrency);
}

} // namespace TD::Game::UI
