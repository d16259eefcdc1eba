#pragma once

#include "economy/PriceInfo.h"

#include <nlohmann/json_fwd.hpp>

namespace Core::Configs {

/// The wallet a new player starts with.
class CurrencyConfig final {
public:
    Core::Game::PriceInfo GetStartBalanceValue() const { return startBalance; }

    friend void from_json(const nlohmann::json& json, CurrencyConfig& config);

private:
    Core::Game::PriceInfo startBalance;
};

} // namespace Core::Configs
