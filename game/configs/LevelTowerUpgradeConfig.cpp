/*
 * Turns the authored upgrade tiers of each tower type into lookups by type and tier, and tracks
 * one built tower's progress through them. Reading fills `upgradeDict`; `UpgradeSettings` then
 * takes its row from the config installed in `ConfigHolder::Instance`, which must therefore be in
 * place before a tower is made. Kills are counted against the current row, `LevelUp` records an
 * earned level, and `UpgradeTier` moves to the next row.
 */
#include "configs/LevelTowerUpgradeConfig.h"

#include "configs/ConfigHolder.h"

#include <stdexcept>
#include <string>

namespace Core::Configs {

const LevelTowerUpgradeConfig::LevelTowerUpgradeInfo&
LevelTowerUpgradeConfig::GetUpgradeInfoByLevelIndex(int levelIndex, TowerType towerType) const {
    const auto& tiers =
        upgradeDict.Get(towerType, "cant find upgrade tower info by type {0}").LevelTowerUpgradeInfos();
    // Valid tiers run from 0 to size minus one: with three rows, 2 is accepted and 3 throws. An
    // empty list rejects even tier 0, so `UpgradeSettings` can't be constructed for such a type.
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= tiers.size())
        throw std::out_of_range("tier " + std::to_string(levelIndex) + " of " + std::to_string(tiers.size()) +
                                " upgrade tiers of " + EnumName(towerType));
    return tiers[static_cast<size_t>(levelIndex)];
}

int LevelTowerUpgradeConfig::TierCount(TowerType towerType) const {
    return static_cast<int>(upgradeDict.Get(towerType, "cant find upgrade tower info by type {0}")
                                .LevelTowerUpgradeInfos()
                                .size());
}

LevelTowerUpgradeConfig::UpgradeSettings::UpgradeSettings(TowerType towerType) {
    const auto& config = ConfigHolder::Instance->LevelTowerUpgradeConfig();
    // Points into the config's own vector, so the installed config must stay alive and unchanged
    // while this object is used. `curUpgradeTier` is already 0 here through its member
    // initializer.
    UpgradeInfo = &config.GetUpgradeInfoByLevelIndex(curUpgradeTier, towerType);
    tierCount = config.TierCount(towerType);
}

// Doesn't reset the count: with a threshold of 5, the fifth kill gives true, and so does each
// later one until `LevelUp` runs. A threshold of 0 is met by the first kill.
bool LevelTowerUpgradeConfig::UpgradeSettings::IncKillAndCheckLevelUp() {
    ++killedEnemys;
    return killedEnemys >= UpgradeInfo->EnemysForLevelUp();
}

// Kills beyond the threshold aren't carried over to the next level.
void LevelTowerUpgradeConfig::UpgradeSettings::LevelUp() {
    killedEnemys = 0;
    ++curLevel;
}

// Check `IsLastTier` first, since the lookup throws past the last row.
void LevelTowerUpgradeConfig::UpgradeSettings::UpgradeTier(TowerType towerType) {
    ++curUpgradeTier;
    UpgradeInfo = &ConfigHolder::Instance->LevelTowerUpgradeConfig().GetUpgradeInfoByLevelIndex(
        curUpgradeTier, towerType);
}

void from_json(const nlohmann::json& json, LevelTowerUpgradeConfig::LevelTowerUpgradeInfo& info) {
    ConfigJson::ExpectFields(json, {"price", "addDamage", "addSpeed", "enemysForLevelUp", "enemysCount",
                                    "stanDuration", "slowDuration"});
    info.price = ConfigJson::ReadAtLeast<int32_t>(json, "price", 0);
    // Damage and speed are percentages with no lower bound here, unlike the other values.
    info.addDamage = ConfigJson::Read<int32_t>(json, "addDamage");
    info.addSpeed = ConfigJson::Read<int32_t>(json, "addSpeed");
    info.enemysForLevelUp = ConfigJson::ReadAtLeast<int32_t>(json, "enemysForLevelUp", 0);
    info.enemysCount = ConfigJson::ReadAtLeast<int32_t>(json, "enemysCount", 0);
    info.stanDuration = ConfigJson::ReadAtLeast<float>(json, "stanDuration", 0.0f);
    info.slowDuration = ConfigJson::ReadAtLeast<float>(json, "slowDuration", 0.0f);
}

void from_json(const nlohmann::json& json, LevelTowerUpgradeConfig::TowerUpgradeInfo& info) {
    ConfigJson::ExpectFields(json, {"levelTowerUpgradeInfos"});
    info.levelTowerUpgradeInfos =
        ConfigJson::Read<std::vector<LevelTowerUpgradeConfig::LevelTowerUpgradeInfo>>(
            json, "levelTowerUpgradeInfos");
}

void from_json(const nlohmann::json& json, LevelTowerUpgradeConfig& config) {
    ConfigJson::ExpectFields(json, {"upgradeDict"});
    config.upgradeDict = ConfigJson::Read<LevelTowerUpgradeConfig::UpgradeInfo>(json, "upgradeDict");
}

} // namespace Core::Configs
