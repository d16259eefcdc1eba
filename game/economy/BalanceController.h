#pragma once

#include "configs/PriceInfo.h"
#include "core/Progress.h"
#include "core/StateController.h"

namespace Core::Game {

/// The persistent wallet. Every change fires `BalanceChange` and is saved at once; the configured
/// start balance is granted once per install.
class BalanceController final : public Core::State::StateController<BalanceController> {
public:
    using PriceInfo = Core::Configs::PriceInfo;

    struct State final : Core::State::Progress<State> {
        static constexpr const char* Key = "BALANCE_STATE";
        PriceInfo Balance;
        bool StartBalanceApplyed = false;

        /// Stores the new wallet and announces it.
        void SetBalance(PriceInfo newBalance);
        void Write(nlohmann::ordered_json& json) const;
        void Read(Core::State::RecordReader& reader);
    };

    void Load() override;

    PriceInfo Balance() const { return state.Balance; }
    void AddBalance(PriceInfo priceInfo);
    /// Subtracts without a check: callers test first.
    void SubBalance(PriceInfo priceInfo);
    /// Subtracts when the wallet holds at least `priceInfo` in both currencies.
    bool TrySpend(PriceInfo priceInfo);

private:
    State state;
};

} // namespace Core::Game
