#pragma once

#include "configs/BoostersConfig.h"
#include "configs/CurrencyConfig.h"
#include "configs/EnemysConfig.h"
#include "configs/LevelLivesConfig.h"
#include "configs/LevelTowerUpgradeConfig.h"
#include "configs/LevelsConfig.h"
#include "configs/ScenesConfig.h"
#include "configs/SoundsConfig.h"
#include "configs/TowersConfig.h"
#include "configs/WindowsConfig.h"

#include <map>
#include <memory>
#include <string>

namespace Core::Configs {

/// The root configuration: the ten config assets the game reads, each named in the root by its asset path.
class ConfigHolder final {
public:
    /// The installed root, or nullptr before `CreateInstance`.
    static inline ConfigHolder* Instance = nullptr;

    /// Loads the root asset at `path` and every config it names; nullptr when there is no such asset. A
    /// field that is absent or null leaves its config missing for `Validate` to report; a config that cannot
    /// be read throws std::runtime_error naming its file and field.
    static std::unique_ptr<ConfigHolder> Load(const std::string& path);

    ConfigHolder() = default;
    ConfigHolder(const ConfigHolder&) = delete;
    ConfigHolder& operator=(const ConfigHolder&) = delete;
    ~ConfigHolder();

    /// Throws the message of the first config, in the fixed order, that the root does not name, then
    /// "levelsConfig has an empty levelsList" for a game without a level.
    void Validate() const;
    /// Makes this root `Instance`; throws "config instance already created" when one is installed.
    void CreateInstance();
    /// The asset path the root names for one of its fields ("levelsConfig" gives "Configs/LevelsConfig"),
    /// for messages about that config; empty when it names none.
    std::string PathOf(const std::string& field) const;

    // Configs are shared data with a little run-time state (caches, the hit-clip rotation), so a const
    // root still hands them out for use.
    Core::Configs::WindowsConfig& WindowsConfig() const { return *windowsConfig; }
    Core::Configs::SoundsConfig& SoundsConfig() const { return *soundsConfig; }
    Core::Configs::LevelsConfig& LevelsConfig() const { return *levelsConfig; }
    Core::Configs::CurrencyConfig& CurrencyConfig() const { return *currencyConfig; }
    Core::Configs::TowersConfig& TowersConfig() const { return *towersConfig; }
    Core::Configs::ScenesConfig& ScenesConfig() const { return *scenesConfig; }
    Core::Configs::EnemysConfig& EnemysConfig() const { return *enemysConfig; }
    Core::Configs::LevelLivesConfig& LevelLivesConfig() const { return *levelLivesConfig; }
    Core::Configs::LevelTowerUpgradeConfig& LevelTowerUpgradeConfig() const {
        return *levelTowerUpgradeConfig;
    }
    Core::Configs::BoostersConfig& BoostersConfig() const { return *boostersConfig; }

private:
    template <class C>
    void LoadReferenced(const nlohmann::json& root, const char* field, std::unique_ptr<C>& config);

    std::map<std::string, std::string> paths;
    std::unique_ptr<Core::Configs::WindowsConfig> windowsConfig;
    std::unique_ptr<Core::Configs::SoundsConfig> soundsConfig;
    std::unique_ptr<Core::Configs::LevelsConfig> levelsConfig;
    std::unique_ptr<Core::Configs::CurrencyConfig> currencyConfig;
    std::unique_ptr<Core::Configs::TowersConfig> towersConfig;
    std::unique_ptr<Core::Configs::ScenesConfig> scenesConfig;
    std::unique_ptr<Core::Configs::EnemysConfig> enemysConfig;
    std::unique_ptr<Core::Configs::LevelLivesConfig> levelLivesConfig;
    std::unique_ptr<Core::Configs::LevelTowerUpgradeConfig> levelTowerUpgradeConfig;
    std::unique_ptr<Core::Configs::BoostersConfig> boostersConfig;
};

} // namespace Core::Configs
