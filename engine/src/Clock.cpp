#include "engine/Clock.h"

#include <ctime>

namespace Engine {
namespace {

Clock*& Installed() {
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

Clock& Clock::Current() {
    static SystemClock system;
    Clock* installed = Installed();
    return installed ? *installed : system;
}

void Clock::SetCurrent(Clock* clock) { Installed() = clock; }

std::string Clock::UtcText(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

Clock::TimePoint SystemClock::Now() const { return std::chrono::system_clock::now(); }

FakeClock::FakeClock(TimePoint start) : now_(start) {}

Clock::TimePoint FakeClock::Now() const { return now_; }

void FakeClock::Set(TimePoint time) { now_ = time; }

void FakeClock::Advance(std::chrono::duration<double> by) {
    now_ += std::chrono::round<std::chrono::system_clock::duration>(by);
}

} // namespace Engine
