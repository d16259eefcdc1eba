/*
 * Feeds the base widget with HardCurrency, read from the wallet's balance on demand and taken from
 * the event's PriceInfo whenever a BalanceChange arrives.
 */
#include "hud/CrystalsWidget.h"

#include "core/EventManager.h"
#include "economy/BalanceController.h"

namespace TD::Game::UI {

using Core::Events::BalanceChange;
using Core::Events::EventManager;

Core::Events::Subscription CrystalsWidget::Subscribe() {
    return EventManager::Subscribe(this, &CrystalsWidget::OnBalanceChange);
}

int32_t CrystalsWidget::CurValue() const {
    return Core::Game::BalanceController::Instance->Balance().HardCurrency;
}

void CrystalsWidget::OnBalanceChange(const BalanceChange& event) {
    OnValueChange(event.PriceInfo.HardCurrency);
}

} // namespace TD::Game::UI
