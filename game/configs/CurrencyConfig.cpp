/*
 * Reads the starting balance, a required record whose two amounts must both be present and not
 * negative.
 */
#include "configs/CurrencyConfig.h"

#include "configs/ConfigJson.h"

namespace Core::Configs {

void from_json(const nlohmann::json& json, CurrencyConfig& config) {
    ConfigJson::ExpectFields(json, {"startBalance"});
    config.startBalance = ConfigJson::Read<Core::Configs::PriceInfo>(json, "startBalance");
}

} // namespace Core::Configs
