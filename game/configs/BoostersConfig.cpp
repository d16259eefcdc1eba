/*
 * Fills the booster settings from JSON and looks them up by type. Reading the whole config reads
 * boostersDict, whose entries each pass through the BoostersInfo overload.
 */
#include "configs/BoostersConfig.h"

namespace Core::Configs {

// For a missing FROST entry the error reads "cant find booster info by type FROST". The reference
// points into this config, so it must not outlive it.
const BoostersConfig::BoostersInfo& BoostersConfig::GetBoosterInfoByType(BoosterType type) const {
    return boostersDict.Get(type, "cant find booster info by type {0}");
}

void from_json(const nlohmann::json& json, BoostersConfig::BoostersInfo& info) {
    // A new field has to be named here as well as read below.
    ConfigJson::ExpectFields(json, {"damage", "cooldown", "unlockOnLevel", "boosterOrigin", "radius",
                                    "attackType", "duration", "attackTypeSprite", "hardCurrency"});
    info.damage = ConfigJson::ReadAtLeast<int32_t>(json, "damage", 0);
    info.cooldown = ConfigJson::ReadAtLeast<float>(json, "cooldown", 0.0f);
    info.unlockOnLevel = ConfigJson::ReadOr<std::string>(json, "unlockOnLevel", "000");
    info.boosterOrigin = ConfigJson::Read<std::string>(json, "boosterOrigin");
    info.radius = ConfigJson::ReadAtLeast<float>(json, "radius", 0.0f);
    info.attackType = ConfigJson::Read<AttackType>(json, "attackType");
    info.duration = ConfigJson::ReadAtLeast<float>(json, "duration", 0.0f);
    info.attackTypeSprite = ConfigJson::Read<std::string>(json, "attackTypeSprite");
    // May be left out, like unlockOnLevel: the price is then 50, the same as the member's initial
    // value.
    info.hardCurrency = ConfigJson::ReadOrAtLeast<int32_t>(json, "hardCurrency", 50, 0);
}

void from_json(const nlohmann::json& json, BoostersConfig& config) {
    ConfigJson::ExpectFields(json, {"boostersDict"});
    config.boostersDict = ConfigJson::Read<BoostersConfig::BoosterSettings>(json, "boostersDict");
}

} // namespace Core::Configs
