#pragma once

#include <chrono>
#include <string>

namespace Engine {

/// The device's wall clock. Game code reads `Clock::Current()` so tests can swap in a `FakeClock`.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    /// The current wall-clock time.
    virtual TimePoint Now() const = 0;

    /// The process-wide clock: the one installed by `SetCurrent`, else the system clock.
    static Clock& Current();
    /// Installs `clock` as the process-wide clock (not owned); nullptr restores the system clock.
    static void SetCurrent(Clock* clock);
    /// `time` in UTC as ISO 8601 to the second: "2026-12-22T21:03:17Z".
    static std::string UtcText(TimePoint time);
};

/// The real wall clock of the machine.
class SystemClock final : public Clock {
public:
    /// The system's current time.
    TimePoint Now() const override;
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
