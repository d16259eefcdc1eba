#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {

/// A source of wall-clock time. Two are in use: the game clock, which the game's timers read (a tick
/// source unless the app installs the device's clock), and the date clock, which stamps real dates
/// (analytics, names of kept files). Tests install a `FakeClock` in either.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    /// The current wall-clock time.
    virtual TimePoint Now() const = 0;

    /// The date clock: the one installed by `SetCurrent`, else the system clock.
    static Clock& Current();
    /// Installs `clock` as the date clock (not owned); nullptr restores the system clock.
    static void SetCurrent(Clock* clock);
    /// `time` in UTC as ISO 8601 to the second: "2026-12-22T21:03:17Z".
    static std::string UtcText(TimePoint time);

    /// The game clock: the one installed by `SetGame`, else a `TickClock`, so a run is the same function
    /// of its inputs on any machine.
    static Clock& Game();
    /// Installs `clock` as the game clock (not owned); nullptr restores the tick source.
    static void SetGame(Clock* clock);
};

/// The real wall clock of the machine.
class SystemClock final : public Clock {
public:
    /// The system's current time.
    TimePoint Now() const override;
};

/// Wall time as a player at 60 Hz would see it: one tick's length per tick of the current world, whatever
/// the time scale, paused or not. It reads the epoch before the first tick and when no world exists.
class TickClock final : public Clock {
public:
    /// The epoch plus the current world's tick count times the tick length.
    TimePoint Now() const override;
    /// The reading after `ticks` ticks.
    static TimePoint AtTick(int64_t ticks);
};

/// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    /// Starts the clock at `start`.
    explicit FakeClock(TimePoint start = TimePoint{});

    /// The time last set or advanced to.
    TimePoint Now() const override;
    /// Jumps to `time`, forwards or backwards.
    void Set(TimePoint time);
    /// Moves the clock by `by` seconds (negative moves it back).
    void Advance(std::chrono::duration<double> by);

private:
    TimePoint now_;
};

} // namespace Engine
