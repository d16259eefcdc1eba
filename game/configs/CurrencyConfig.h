#pragma once

#include "configs/PriceInfo.h"

#include <nlohmann/json_fwd.hpp>

namespace Core::Configs {

/// The wallet a new player starts with.
class CurrencyConfig final {
public:
    Core::Configs::PriceInfo GetStartBalanceValue() const { return startBalance; }

    friend void from_json(const nlohmann::json& json, CurrencyConfig& config);

private:
    Core::Configs::PriceInfo startBalance;
};

} // namespace Core::Configs
