#pragma once

#include "configs/AttackType.h"
#include "configs/AuthoredMap.h"
#include "configs/BoosterType.h"

#include <cstdint>
#include <string>

namespace Core::Configs {

/// The four boosters: damage, reach, price and the view dropped on the field.
class BoostersConfig final {
public:
    class BoostersInfo final {
    public:
        int32_t Damage() const { return damage; }
        /// Length of the button's countdown display only.
        float Cooldown() const { return cooldown; }
        const std::string& UnlockOnLevel() const { return unlockOnLevel; }
        /// The booster view template cloned where the booster is dropped.
        const std::string& BooosterViewOrigin() const { return boosterOrigin; }
        float Radius() const { return radius; }
        Core::Configs::AttackType AttackType() const { return attackType; }
        /// How long the frost booster slows each enemy it reaches; the others ignore it.
        float AuraDuration() const { return duration; }
        const std::string& AttackTypeSprite() const { return attackTypeSprite; }
        /// Price in crystals.
        int32_t HardCurrency() const { return hardCurrency; }

        friend void from_json(const nlohmann::json& json, BoostersInfo& info);

    private:
        int32_t damage = 0;
        float cooldown = 0;
        std::string unlockOnLevel = "000";
        std::string boosterOrigin;
        float radius = 0;
        Core::Configs::AttackType attackType = Core::Configs::AttackType::NONE;
        float duration = 0;
        std::string attackTypeSprite;
        int32_t hardCurrency = 50;
    };

    using BoosterSettings = AuthoredMap<BoosterType, BoostersInfo>;

    /// Every booster as authored.
    const BoosterSettings& BoostersDict() const { return boostersDict; }
    /// Throws "cant find booster info by type {0}".
    const BoostersInfo& GetBoosterInfoByType(BoosterType type) const;

    friend void from_json(const nlohmann::json& json, BoostersConfig& config);

private:
    BoosterSettings boostersDict;
};

} // namespace Core::Configs
