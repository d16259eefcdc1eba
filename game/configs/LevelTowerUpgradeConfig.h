#pragma once

#include "configs/AuthoredMap.h"
#include "configs/TowerType.h"

#include <algorithm>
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

    /// One built tower's progress: kill levels earned, tiers bought, and the row of the tier in use.
    /// Shared by the tower controller and the tower for the tower's whole life.
    class UpgradeSettings final {
    public:
        /// Level, tier and kills at 0, on row 0 of the type's list in the installed config.
        explicit UpgradeSettings(TowerType towerType);
        UpgradeSettings(const UpgradeSettings&) = delete;
        UpgradeSettings& operator=(const UpgradeSettings&) = delete;

        int32_t CurLevel() const { return curLevel; }
        int32_t CurUpgradeTier() const { return curUpgradeTier; }
        int32_t KilledEnemys() const { return killedEnemys; }
        /// Coins for the next tier.
        int32_t UpgradePrice() const { return UpgradeInfo->Price(); }
        /// A tier has been earned by kills and not yet bought.
        bool UpgradeIsReady() const { return curUpgradeTier < curLevel; }
        /// The row in use is the type's last: there is no tier to buy after it.
        bool IsLastTier() const { return curUpgradeTier + 1 >= tierCount; }
        /// Tiers earned by kills and not bought, no more than are left to buy.
        int32_t TiersToBuy() const {
            return std::max(0, std::min(curLevel - curUpgradeTier, tierCount - 1 - curUpgradeTier));
        }
        /// Counts a kill; true when the kills reach the row's threshold.
        bool IncKillAndCheckLevelUp();
        void LevelUp();
        /// Moves to the next row; the kills and the level stay.
        void UpgradeTier(TowerType towerType);

        const LevelTowerUpgradeInfo* UpgradeInfo = nullptr;

    private:
        int32_t curLevel = 0;
        int32_t curUpgradeTier = 0;
        int32_t killedEnemys = 0;
        int32_t tierCount = 0;
    };

    /// Number of upgrade rows of the type; throws "cant find upgrade tower info by type {0}".
    int TierCount(TowerType towerType) const;

    /// The values of tier `levelIndex`, unclamped; throws "cant find upgrade tower info by type {0}", and
    /// std::out_of_range for a tier outside the list.
    const LevelTowerUpgradeInfo& GetUpgradeInfoByLevelIndex(int levelIndex, TowerType towerType) const;

    friend void from_json(const nlohmann::json& json, LevelTowerUpgradeConfig& config);

private:
    UpgradeInfo upgradeDict;
};

} // namespace Core::Configs
