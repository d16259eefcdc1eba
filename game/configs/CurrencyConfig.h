#pragma once

#include "economy/PriceInfo.h"

namespace Core::Configs {

/// The wallet a new player starts with.
class CurrencyConfig final {
public:
    explicit CurrencyConfig(Core::Game::PriceInfo startBalance) : startBalance(startBalance) {}
    Core::Game::PriceInfo GetStartBalanceValue() const { return startBalance; }

private:
    Core::Game::PriceInfo startBalance;
};

} // namespace Core::Configs
