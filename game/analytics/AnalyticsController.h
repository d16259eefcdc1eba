#pragma once

#include "core/StateController.h"

#include <string>

namespace Core::Game {

/// Reports the four play events to the analytics client; it looks at no answer and keeps no state.
class AnalyticsController final : public Core::State::StateController<AnalyticsController> {
public:
    void Init() override;
    void PostInit() override;

    /// "start_lvl": a level has been loaded for play.
    static void StartLevel(const std::string& levelId);
    /// "pass_lvl": the level was won with `starsCount` stars (1 to 3).
    static void CompleteLevel(const std::string& levelId, int starsCount);
    /// "fail_lvl": the level was left or lost while its wave `waveIndex` (1-based) was being played.
    static void FailLevel(const std::string& levelId, int waveIndex);

private:
    static void AppStart();
};

} // namespace Core::Game
