/*
 * Keeps the running coin count of a level; whichever way the count changes, listeners receive the
 * new total rather than the difference.
 */
#include "economy/LevelBalanceController.h"

#include "configs/PriceInfo.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"

namespace Core::Game {

using Core::Configs::SaturatingAdd;
using Core::Configs::SaturatingSub;

void LevelBalanceController::AddBalance(int32_t coins) {
    coins_ = SaturatingAdd(coins_, coins);
    Announce();
}

void LevelBalanceController::SubBalance(int32_t coins) {
    coins_ = SaturatingSub(coins_, coins);
    Announce();
}

// A refused spend changes nothing and fires no event. Holding 50, a price of 50 passes and leaves
// 0.
bool LevelBalanceController::TrySpend(int32_t coins) {
    if (coins_ < coins) return false;
    SubBalance(coins);
    return true;
}

void LevelBalanceController::SetCoins(int32_t coins) {
    coins_ = coins;
    Announce();
}

void LevelBalanceController::Announce() const {
    Core::Events::EventManager::Fire(Core::Events::LevelBalanceChange(coins_));
}

} // namespace Core::Game
