/*
 * Fills the tower maps from JSON and answers lookups in them by tower type. Reading runs from the
 * outside in: the config's from_json reads whole maps, whose values are then read by the from_json
 * of TowerInfo and TowerUpgrades. The lookups pass their own message to the map, so a failure
 * tells which of the five maps lacks the type.
 */
#include "configs/TowersConfig.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Configs {

const TowersConfig::TowerInfo& TowersConfig::GetTowerInfoByType(TowerType towerType) const {
    return towersDict.Get(towerType, "cant find tower info by type {0}");
}

const std::string& TowersConfig::GetTowerObjectByType(TowerType towerType) const {
    return prefabsDict.Get(towerType, "cant find view info by type {0}");
}

const std::string& TowersConfig::GetIconByType(TowerType towerType) const {
    return iconDict.Get(towerType, "cant find icon info by type {0}");
}

const std::string& TowersConfig::GetAttackTypeSprite(TowerType attackType) const {
    return attackTypeIconsDict.Get(attackType, "cant find attack sprite by type {0}");
}

const std::string& TowersConfig::GetTowerIconByTypeAndTierLevel(TowerType towerType, int tierIndex) const {
    const auto& tiers =
        towerSpritesUpgrades.Get(towerType, "cant find tower towerSpritesUpgrades info by type {0}").tiers;
    // Both cases must be stopped before the clamp below: a negative index cast to size_t turns
    // huge and would pick the last image, and an empty list would make size() - 1 wrap around.
    if (tierIndex < 0 || tiers.empty())
        throw std::out_of_range("tier " + std::to_string(tierIndex) + " of " + std::to_string(tiers.size()) +
                                " tower images");
    // With three images, tier 1 gives image 1 and tier 5 gives min(5, 2), the last one.
    return tiers[std::min(static_cast<size_t>(tierIndex), tiers.size() - 1)];
}

void from_json(const nlohmann::json& json, TowersConfig::TowerInfo& info) {
    ConfigJson::ExpectFields(json, {"targetCounts", "damage", "speed", "radius", "openingLevelId", "price",
                                    "attackType", "oneProjectilePerAttack"});
    // This field and oneProjectilePerAttack are read with a fallback, 1 and false, the same values
    // a fresh TowerInfo holds; the others are read without one.
    info.targetCounts = ConfigJson::ReadOrAtLeast<int32_t>(json, "targetCounts", 1, 0);
    info.damage = ConfigJson::ReadAtLeast<int32_t>(json, "damage", 0);
    info.speed = ConfigJson::ReadAtLeast<float>(json, "speed", 0.0f);
    info.radius = ConfigJson::ReadAtLeast<float>(json, "radius", 0.0f);
    info.openingLevelId = ConfigJson::Read<std::string>(json, "openingLevelId");
    info.price = ConfigJson::ReadAtLeast<int32_t>(json, "price", 0);
    info.attackType = ConfigJson::Read<AttackType>(json, "attackType");
    info.oneProjectilePerAttack = ConfigJson::ReadOr<bool>(json, "oneProjectilePerAttack", false);
}

void from_json(const nlohmann::json& json, TowersConfig::TowerUpgrades& upgrades) {
    ConfigJson::ExpectFields(json, {"tiers"});
    upgrades.tiers = ConfigJson::Read<std::vector<std::string>>(json, "tiers");
}

void from_json(const nlohmann::json& json, TowersConfig& config) {
    ConfigJson::ExpectFields(
        json, {"prefabsDict", "iconDict", "towersDict", "towerSpritesUpgrades", "attackTypeIconsDict"});
    // The key strings here must match the list given to ExpectFields above, so a new map is added
    // in both places.
    config.prefabsDict = ConfigJson::Read<TowersConfig::TowerPrefab>(json, "prefabsDict");
    config.iconDict = ConfigJson::Read<TowersConfig::TowerSprite>(json, "iconDict");
    config.towersDict = ConfigJson::Read<TowersConfig::TowerSettings>(json, "towersDict");
    config.towerSpritesUpgrades =
        ConfigJson::Read<TowersConfig::TowerSpritesUpgrades>(json, "towerSpritesUpgrades");
    config.attackTypeIconsDict = ConfigJson::Read<TowersConfig::TowerSprite>(json, "attackTypeIconsDict");
}

} // namespace Core::Configs
