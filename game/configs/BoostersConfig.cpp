#include "configs/BoostersConfig.h"

namespace Core::Configs {

const BoostersConfig::BoostersInfo& BoostersConfig::GetBoosterInfoByType(BoosterType type) const {
    return boostersDict.Get(type, "cant find booster info by type {0}");
}

void from_json(const nlohmann::json& json, BoostersConfig::BoostersInfo& info) {
    ConfigJson::ExpectFields(json, {"damage", "cooldown", "unlockOnLevel", "boosterOrigin", "radius",
                                    "attackType", "duration", "attackTypeSprite", "hardCurrency"});
    info.damage = ConfigJson::Read<int32_t>(json, "damage");
    info.cooldown = ConfigJson::Read<float>(json, "cooldown");
    info.unlockOnLevel = ConfigJson::ReadOr<std::string>(json, "unlockOnLevel", "000");
    info.boosterOrigin = ConfigJson::Read<std::string>(json, "boosterOrigin");
    info.radius = ConfigJson::Read<float>(json, "radius");
    info.attackType = ConfigJson::Read<AttackType>(json, "attackType");
    info.duration = ConfigJson::Read<float>(json, "duration");
    info.attackTypeSprite = ConfigJson::Read<std::string>(json, "attackTypeSprite");
    info.hardCurrency = ConfigJson::ReadOr<int32_t>(json, "hardCurrency", 50);
}

void from_json(const nlohmann::json& json, BoostersConfig& config) {
    ConfigJson::ExpectFields(json, {"boostersDict"});
    config.boostersDict = ConfigJson::Read<BoostersConfig::BoosterSettings>(json, "boostersDict");
}

} // namespace Core::Configs
