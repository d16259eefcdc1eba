#pragma once

#include "core/StateController.h"

#include <cstdint>

namespace Core::Game {

/// The coins of the level being played. Set at each level load and never saved.
class LevelBalanceController final : public Core::State::StateController<LevelBalanceController> {
public:
    /// Why a purchase on the level failed.
    enum class FailReasons { NONE = 0, NOT_ENOUGH_MONEY = 1, IS_LOCKED = 2 };

    int32_t Coins() const { return coins_; }
    void AddBalance(int32_t coins);
    /// Subtracts without a check: callers test first.
    void SubBalance(int32_t coins);
    /// Spends `coins` when at least that many are held.
    bool TrySpend(int32_t coins);
    void SetCoins(int32_t coins);

private:
    void Announce() const;

    int32_t coins_ = 0;
};

} // namespace Core::Game
