#pragma once

#include "core/StateController.h"
#include "core/Timer.h"

#include "engine/Clock.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::State {

/// Measures wall-clock time: once more than a second has passed since its last tick it fires
/// `TimeTickSec` and advances every running timer, so timers run on while the game is paused.
class TimeController final : public StateController<TimeController> {
public:
    static constexpr double UNIT_TIME_SEC = 1.0;

    void PostInit() override;
    void Update() override;

    /// Starts a countdown of `spanSec` seconds owned by `owner`; it lives until the tick it ends on.
    Timer& StartTimer(float spanSec, std::function<void()> timerOver, Engine::GameObject* owner);
    /// Short countdown text: "3 days", "47h 59m", "5m 30s" or whole seconds.
    static std::string ConvertTime(Timer::TimeSpan span);

private:
    void CheckTimers(Timer::TimeSpan diff);

    Engine::Clock::TimePoint lastDateTime{};
    std::vector<std::unique_ptr<Timer>> activeTimers;
    // Ended timers, reused by the next ones started; and which timers ended this tick.
    std::vector<std::unique_ptr<Timer>> spareTimers;
    std::vector<bool> finished;
};

} // namespace Core::State
