/*
 * Reads the table of enemy kinds and looks up single entries; unknown fields are rejected at both
 * levels.
 */
#include "configs/EnemysConfig.h"

namespace Core::Configs {

const EnemysConfig::EnemyInfo& EnemysConfig::GetEnemyInfoByType(EnemyType type) const {
    return enemysDict.Get(type, "cant find enemy by type {0}");
}

void from_json(const nlohmann::json& json, EnemysConfig::EnemyInfo& info) {
    ConfigJson::ExpectFields(json, {"health", "speed", "prefab", "damage", "immuneForAttack"});
    // The fallbacks here match the member initialisers in the header. Authored health must be at
    // least 1, whereas speed and damage may be 0.
    info.health = ConfigJson::ReadOrAtLeast<int32_t>(json, "health", 100, 1);
    info.speed = ConfigJson::ReadOrAtLeast<float>(json, "speed", 1.0f, 0.0f);
    info.prefab = ConfigJson::Read<std::string>(json, "prefab");
    info.damage = ConfigJson::ReadOrAtLeast<int32_t>(json, "damage", 1, 0);
    // Required even without immunities: such an enemy carries an empty array.
    info.immuneForAttack = ConfigJson::Read<std::vector<AttackType>>(json, "immuneForAttack");
}

void from_json(const nlohmann::json& json, EnemysConfig& config) {
    ConfigJson::ExpectFields(json, {"enemysDict"});
    config.enemysDict = ConfigJson::Read<EnemysConfig::EnemySettings>(json, "enemysDict");
}

} // namespace Core::Configs
