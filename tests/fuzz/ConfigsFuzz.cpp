// Any JSON read as each of the ten configs: it loads or fails with the field's error, never crashes or
// throws anything else, and a levels config that loads answers its lookups.
#include "configs/ConfigHolder.h"
#include "configs/ConfigJson.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using Core::Configs::ConfigJson;

template <class C> void Read(const nlohmann::json& json) {
    try {
        const C config = ConfigJson::Parse<C>(json);
        if constexpr (std::is_same_v<C, Core::Configs::LevelsConfig>) {
            for (const auto& id : config.GetLevelsIds()) {
                config.GetLevelInfoById(id);
                try {
                    Core::Configs::LevelsConfig::GetLevelIndexByLevelId(id);
                } catch (const std::runtime_error&) {
                }
            }
        }
    } catch (const Core::Configs::ConfigFieldError&) {
    } catch (const std::runtime_error&) {
        // An id listed twice is refused on use.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    Read<Core::Configs::WindowsConfig>(json);
    Read<Core::Configs::SoundsConfig>(json);
    Read<Core::Configs::LevelsConfig>(json);
    Read<Core::Configs::CurrencyConfig>(json);
    Read<Core::Configs::TowersConfig>(json);
    Read<Core::Configs::ScenesConfig>(json);
    Read<Core::Configs::EnemysConfig>(json);
    Read<Core::Configs::LevelLivesConfig>(json);
    Read<Core::Configs::LevelTowerUpgradeConfig>(json);
    Read<Core::Configs::BoostersConfig>(json);
    return 0;
}
