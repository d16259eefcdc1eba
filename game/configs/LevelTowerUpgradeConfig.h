#pragma once

#include "configs/AuthoredMap.h"
#include "configs/TowerType.h"

#include <cstdint>
#include <vector>

namespace Core::Configs {

/// Per tower kind, the values of each upgrade tier.
class LevelTowerUpgradeConfig final {
public:
    /// All values of a tower at one tier.
    class LevelTowerUpgradeInfo final {
    public:
        /// Level coins to raise the tower from this tier to the next.
        int32_t Price() const { return price; }
        /// Fraction of the base damage added: 25 percent gives 0.25.
        float DamageFactor() const { return static_cast<float>(addDamage) / 100.0f; }
        /// Fraction by which the pause between attacks is shortened.
        float SpeedFactor() const { return static_cast<float>(addSpeed) / 100.0f; }
        int32_t EnemysForLevelUp() const { return enemysForLevelUp; }
        int32_t EnemysCount() const { return enemysCount; }
        float StanDuration() const { return stanDuration; }
        float SlowDuration() const { return slowDuration; }

        friend void from_json(const nlohmann::json& json, LevelTowerUpgradeInfo& info);

    private:
        int32_t price = 0;
        int32_t addDamage = 0;
        int32_t addSpeed = 0;
        int32_t enemysForLevelUp = 0;
        int32_t enemysCount = 0;
        float stanDuration = 0;
        float slowDuration = 0;
    };

    /// The tiers of one tower kind; index 0 is a newly built tower.
    class TowerUpgradeInfo final {
    public:
        const std::vector<LevelTowerUpgradeInfo>& LevelTowerUpgradeInfos() const {
            return levelTowerUpgradeInfos;
        }

        friend void from_json(const nlohmann::json& json, TowerUpgradeInfo& info);

    private:
        std::vector<LevelTowerUpgradeInfo> levelTowerUpgradeInfos;
    };

    using UpgradeInfo = AuthoredMap<TowerType, TowerUpgradeInfo>;

    /// The values of tier `levelIndex`, unclamped; throws "cant find upgrade tower info by type {0}", and
    /// std::out_of_range for a tier outside the list.
    const LevelTowerUpgradeInfo& GetUpgradeInfoByLevelIndex(int levelIndex, TowerType towerType) const;

    friend void from_json(const nlohmann::json& json, LevelTowerUpgradeConfig& config);

private:
    UpgradeInfo upgradeDict;
};

} // namespace Core::Configs
