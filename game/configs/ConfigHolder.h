#pragma once

#include "configs/CurrencyConfig.h"
#include "configs/LevelLivesConfig.h"
#include "configs/LevelsConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace Core::Configs {

/// The root configuration: it names the game's config assets.
class ConfigHolder final {
public:
    /// The installed root, or nullptr before `CreateInstance`.
    static inline ConfigHolder* Instance = nullptr;

    /// Loads the root asset at `path`; nullptr when there is no such asset.
    static std::unique_ptr<ConfigHolder> Load(const std::string& path);
    /// Raises the message of the first config the root does not name.
    void Validate() const;
    /// Makes this root `Instance`.
    void CreateInstance();
    ~ConfigHolder();

    const Core::Configs::CurrencyConfig& CurrencyConfig() const { return *currencyConfig; }
    const Core::Configs::LevelLivesConfig& LevelLivesConfig() const { return *levelLivesConfig; }
    const Core::Configs::LevelsConfig& LevelsConfig() const { return *levelsConfig; }

private:
    std::optional<std::string> windowsConfig, soundsConfig, towersConfig, scenesConfig, enemysConfig,
        levelTowerUpgradeConfig, boostersConfig;
    std::optional<Core::Configs::CurrencyConfig> currencyConfig;
    std::optional<Core::Configs::LevelLivesConfig> levelLivesConfig;
    std::optional<Core::Configs::LevelsConfig> levelsConfig;
};

} // namespace Core::Configs
