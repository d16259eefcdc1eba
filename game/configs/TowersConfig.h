#pragma once

#include "configs/AttackType.h"
#include "configs/AuthoredMap.h"
#include "configs/TowerType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core::Configs {

/// The four tower kinds: templates, icons, base values and the images of their upgrade tiers.
class TowersConfig final {
public:
    class TowerInfo final {
    public:
        int32_t TargetCounts() const { return targetCounts; }
        int32_t BaseDamage() const { return damage; }
        float BaseSpeed() const { return speed; }
        float BaseRadius() const { return radius; }
        const std::string& OpeningLevelId() const { return openingLevelId; }
        int32_t Price() const { return price; }
        Core::Configs::AttackType AttackType() const { return attackType; }
        /// True when an attack shows one projectile, at the first enemy struck, however many it strikes
        /// (a bomb's one shell shows its whole blast); else one flies at each enemy struck.
        bool OneProjectilePerAttack() const { return oneProjectilePerAttack; }
        /// Half the price, truncated: 75 sells for 37.
        int32_t SellPrice() const { return price / 2; }

        friend void from_json(const nlohmann::json& json, TowerInfo& info);

    private:
        int32_t targetCounts = 1;
        int32_t damage = 0;
        float speed = 0;
        float radius = 0;
        std::string openingLevelId;
        int32_t price = 0;
        Core::Configs::AttackType attackType = Core::Configs::AttackType::NONE;
        bool oneProjectilePerAttack = false;
    };

    /// One image per upgrade tier; index 0 is a newly built tower.
    struct TowerUpgrades {
        std::vector<std::string> tiers;

        friend void from_json(const nlohmann::json& json, TowerUpgrades& upgrades);
    };

    using TowerPrefab = AuthoredMap<TowerType, std::string>;
    using TowerSprite = AuthoredMap<TowerType, std::string>;
    using TowerSettings = AuthoredMap<TowerType, TowerInfo>;
    using TowerSpritesUpgrades = AuthoredMap<TowerType, TowerUpgrades>;

    /// Every tower kind with its values, in authored order: the order of a tower place's menu.
    const TowerSettings& TowersDict() const { return towersDict; }
    // The other authored maps as they stand, for checking the content.
    const TowerPrefab& PrefabsDict() const { return prefabsDict; }
    const TowerSprite& IconDict() const { return iconDict; }
    const TowerSpritesUpgrades& TowerSpritesUpgradesDict() const { return towerSpritesUpgrades; }
    const TowerSprite& AttackTypeIconsDict() const { return attackTypeIconsDict; }
    /// Throws "cant find tower info by type {0}".
    const TowerInfo& GetTowerInfoByType(TowerType towerType) const;
    /// The tower template; throws "cant find view info by type {0}".
    const std::string& GetTowerObjectByType(TowerType towerType) const;
    /// Throws "cant find icon info by type {0}".
    const std::string& GetIconByType(TowerType towerType) const;
    /// The image of the tower's attack type, keyed by tower type; throws "cant find attack sprite by type
    /// {0}".
    const std::string& GetAttackTypeSprite(TowerType attackType) const;
    /// The image of `tierIndex`, the last one for a tier beyond the list; throws
    /// "cant find tower towerSpritesUpgrades info by type {0}", and std::out_of_range for a negative index
    /// or a type without images.
    const std::string& GetTowerIconByTypeAndTierLevel(TowerType towerType, int tierIndex) const;

    friend void from_json(const nlohmann::json& json, TowersConfig& config);

private:
    TowerPrefab prefabsDict;
    TowerSprite iconDict;
    TowerSettings towersDict;
    TowerSpritesUpgrades towerSpritesUpgrades;
    TowerSprite attackTypeIconsDict;
};

} // namespace Core::Configs
