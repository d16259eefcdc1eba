#pragma once

#include <cstdint>

namespace Core::Configs {

/// Lives at the start of every level, and the star rule.
class LevelLivesConfig final {
public:
    explicit LevelLivesConfig(int32_t totalLives = 100) : totalLives(totalLives) {}
    int32_t TotalLives() const { return totalLives; }
    /// Star index: 2 from 100 lives, 1 from 50, else 0; fixed thresholds, whatever the total.
    static int32_t GetStarsByLives(int32_t livesValue) { return livesValue >= 100 ? 2 : livesValue >= 50 ? 1 : 0; }

private:
    int32_t totalLives;
};

} // namespace Core::Configs
