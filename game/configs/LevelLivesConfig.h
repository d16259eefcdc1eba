#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Core::Configs {

/// Lives at the start of every level, and the star rule.
class LevelLivesConfig final {
public:
    int32_t TotalLives() const { return totalLives; }
    /// Star index: 2 from 100 lives, 1 from 50, else 0. The thresholds are fixed, whatever `TotalLives` is.
    static int32_t GetStarsByLives(int32_t livesValue) {
        return livesValue >= 100 ? 2 : livesValue >= 50 ? 1 : 0;
    }

    friend void from_json(const nlohmann::json& json, LevelLivesConfig& config);

private:
    int32_t totalLives = 100;
};

} // namespace Core::Configs
