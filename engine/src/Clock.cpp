/*
 * Supplies two replaceable clocks, one for the date and one for game time, and formats times as
 * UTC text. Each accessor returns the installed clock or, when none is set, a built-in default:
 * system time for the date, the world's tick count for the game. The installed pointers are only
 * borrowed, so a clock must stay alive until it is replaced or reset with null.
 */
#include "engine/Clock.h"

#include "engine/Time.h"
#include "engine/World.h"

#include <ctime>

namespace Engine {
namespace {

Clock*& InstalledDate() {
    static Clock* clock = nullptr;
    return clock;
}

Clock*& InstalledGame() {
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

Clock& Clock::Current() {
    static SystemClock system;
    Clock* installed = InstalledDate();
    return installed ? *installed : system;
}

void Clock::SetCurrent(Clock* clock) { InstalledDate() = clock; }

Clock& Clock::Game() {
    static TickClock ticks;
    Clock* installed = InstalledGame();
    return installed ? *installed : ticks;
}

void Clock::SetGame(Clock* clock) { InstalledGame() = clock; }

std::string Clock::UtcText(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

Clock::TimePoint SystemClock::Now() const { return std::chrono::system_clock::now(); }

Clock::TimePoint TickClock::Now() const {
    // Without a world the reading is that of tick 0, the clock's epoch; tick 90 reads 1.5 seconds
    // after it.
    const World* world = World::CurrentOrNull();
    return AtTick(world ? world->TickCount() : 0);
}

Clock::TimePoint TickClock::AtTick(int64_t ticks) {
    // Exact sixtieths, truncated once: the reading never drifts from the tick count.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, Time::TicksPerSecond>>;
    return TimePoint{} + std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks));
}

FakeClock::FakeClock(TimePoint start) : now_(start) {}

Clock::TimePoint FakeClock::Now() const { return now_; }

void FakeClock::Set(TimePoint time) { now_ = time; }

void FakeClock::Advance(std::chrono::duration<double> by) {
    // Rounds to the system clock's nearest step, where a plain cast would cut the fraction off.
    now_ += std::chrono::round<std::chrono::system_clock::duration>(by);
}

} // namespace Engine
