#pragma once

#include <chrono>
#include <functional>

namespace Engine {
class Display;
} // namespace Engine

namespace App {

/// Paces the 60 Hz ticks of a windowed game against a monotonic clock: how many ticks are due, and
/// which of them draws. A slow machine catches up a few ticks, then lets the rest go rather than
/// spiral; frames are drawn after the last tick of a turn, at most at the target frame rate.
class FramePacer final {
public:
    using Clock = std::chrono::steady_clock;
    /// Ticks a slow turn may run to catch up.
    static constexpr int MaxCatchUpTicks = 4;

    /// Pacing that starts with a tick due at `start`.
    explicit FramePacer(Clock::time_point start);

    /// The ticks due at `now` (0 when the next one is not due yet); counts them as run.
    int DueTicks(Clock::time_point now);
    /// When the next tick is due.
    Clock::time_point NextTick() const { return next_; }
    /// Whether the tick about to run at `now` draws: only the last of a turn does, and not sooner
    /// after the last drawn frame than `targetFrameRate` allows. Counts a drawn frame.
    bool Draws(bool lastOfTurn, Clock::time_point now, int targetFrameRate);
    /// Runs the ticks due now through `tick`, the last one drawing on `display` when `Draws` lets it; false
    /// as soon as `tick` returns false (the game is over).
    bool RunDueTicks(Engine::Display& display, const std::function<bool()>& tick);

private:
    Clock::time_point next_;
    Clock::time_point lastDraw_{};
};

} // namespace App
