/*
 * Keeps the player's two currency amounts, saves them after each addition or subtraction and
 * announces every change with an event. Load restores the record and grants the configured start
 * balance once, guarded by a stored flag.
 */
#include "economy/BalanceController.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"

#include <string>
#include <utility>

namespace Core::Game {

using Core::Configs::PriceInfo;

void BalanceController::State::SetBalance(PriceInfo newBalance) {
    Balance = newBalance;
    // Listeners run before the caller saves, so the stored record still holds the old amount at
    // this point.
    Core::Events::EventManager::Fire(Core::Events::BalanceChange(newBalance));
}

void BalanceController::State::Write(nlohmann::ordered_json& json) const {
    json["Balance"] = {{"HardCurrency", Balance.HardCurrency}, {"SoftCurrency", Balance.SoftCurrency}};
    // Read looks up this exact spelling; altering it would leave flags in existing saves unfound.
    json["StartBalanceApplyed"] = StartBalanceApplyed;
}

void BalanceController::State::Read(Core::State::RecordReader& reader) {
    if (const auto* balance = reader.Find("Balance", nlohmann::json::value_t::object)) {
        Core::State::RecordReader wallet(*balance);
        wallet.Read("HardCurrency", Balance.HardCurrency);
        wallet.Read("SoftCurrency", Balance.SoftCurrency);
        // Nothing the game does leaves a debt, so a stored one is damage, not a loan.
        for (auto [name, amount] : {std::pair{"HardCurrency", &Balance.HardCurrency},
                                    std::pair{"SoftCurrency", &Balance.SoftCurrency}}) {
            if (*amount >= 0) continue;
            wallet.Problem(std::string("negative ") + name + " " + std::to_string(*amount) + ", set to 0");
            *amount = 0;
        }
        // The nested reader keeps its own first problem; passing it up makes TryLoad log it and
        // keep the stored text aside.
        if (!wallet.FirstProblem().empty()) reader.Problem("Balance: " + wallet.FirstProblem());
    }
    reader.Read("StartBalanceApplyed", StartBalanceApplyed);
}

void BalanceController::Load() {
    state.TryLoad(state);
    if (state.StartBalanceApplyed) return;
    // Set before AddBalance, whose save then writes flag and amount together.
    state.StartBalanceApplyed = true;
    AddBalance(Core::Configs::ConfigHolder::Instance->CurrencyConfig().GetStartBalanceValue());
}

void BalanceController::AddBalance(PriceInfo priceInfo) {
    state.SetBalance(Balance() + priceInfo);
    state.Save(state);
}

void BalanceController::SubBalance(PriceInfo priceInfo) {
    state.SetBalance(Balance() - priceInfo);
    state.Save(state);
}

// SubBalance does not check that the balance covers the price; this does, and changes nothing when
// it returns false.
bool BalanceController::TrySpend(PriceInfo priceInfo) {
    if (!(Balance() >= priceInfo)) return false;
    SubBalance(priceInfo);
    return true;
}

} // namespace Core::Game
