#pragma once

#include "configs/AttackType.h"
#include "configs/AuthoredMap.h"
#include "configs/EnemyType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core::Configs {

/// What each enemy kind is: health, speed, template, damage to the lives and immunities.
class EnemysConfig final {
public:
    class EnemyInfo final {
    public:
        int32_t HealthBase() const { return health; }
        float SpeedBase() const { return speed; }
        /// The enemy template cloned to spawn this kind.
        const std::string& Prefab() const { return prefab; }
        int32_t Damage() const { return damage; }
        const std::vector<AttackType>& ImmuneForAttack() const { return immuneForAttack; }

        friend void from_json(const nlohmann::json& json, EnemyInfo& info);

    private:
        int32_t health = 100;
        float speed = 1.0f;
        std::string prefab;
        int32_t damage = 1;
        std::vector<AttackType> immuneForAttack;
    };

    using EnemySettings = AuthoredMap<EnemyType, EnemyInfo>;

    /// Every enemy kind as authored.
    const EnemySettings& EnemysDict() const { return enemysDict; }
    /// Throws "cant find enemy by type {0}".
    const EnemyInfo& GetEnemyInfoByType(EnemyType type) const;

    friend void from_json(const nlohmann::json& json, EnemysConfig& config);

private:
    EnemySettings enemysDict;
};

} // namespace Core::Configs
