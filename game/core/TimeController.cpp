#include "core/TimeController.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"

#include <algorithm>
#include <cmath>

namespace Core::State {

void TimeController::PostInit() { lastDateTime = Engine::Clock::Game().Now(); }

void TimeController::Update() {
    Timer::TimeSpan diff = Engine::Clock::Game().Now() - lastDateTime;
    if (diff.count() <= UNIT_TIME_SEC) return;
    Core::Events::EventManager::Fire(Core::Events::TimeTickSec(diff));
    // The time above a second is dropped, not carried over: ticks drift with the frame rate.
    lastDateTime = Engine::Clock::Game().Now();
    CheckTimers(diff);
}

Timer& TimeController::StartTimer(float spanSec, std::function<void()> timerOver, Engine::GameObject* owner) {
    // The stock doubles when it runs out, so timers that keep setting a new high of how many run at once
    // stop allocating after a few of them.
    if (spareTimers.empty())
        for (size_t i = std::max<size_t>(activeTimers.size(), 8); i > 0; --i)
            spareTimers.push_back(std::make_unique<Timer>(0, nullptr, nullptr));
    activeTimers.push_back(std::move(spareTimers.back()));
    spareTimers.pop_back();
    activeTimers.back()->Reset(spanSec, std::move(timerOver), owner);
    return *activeTimers.back();
}

void TimeController::CheckTimers(Timer::TimeSpan diff) {
    // Timers started by a finishing timer's action are appended and wait for the next tick.
    const size_t running = activeTimers.size();
    finished.assign(running, false);
    for (size_t i = 0; i < running; ++i)
        finished[i] = activeTimers[i]->AddSpanAndCheckStatus(diff);
    size_t kept = 0;
    for (size_t i = 0; i < activeTimers.size(); ++i) {
        if (i < running && finished[i]) {
            activeTimers[i]->Reset(0, nullptr, nullptr); // let go of what its actions hold
            spareTimers.push_back(std::move(activeTimers[i]));
        } else if (kept++ != i) {
            activeTimers[kept - 1] = std::move(activeTimers[i]);
        }
    }
    activeTimers.resize(kept);
}

std::string TimeController::ConvertTime(Timer::TimeSpan span) {
    double totalSeconds = span.count();
    auto hours = static_cast<long long>(std::trunc(totalSeconds / 3600.0));
    if (hours >= 48)
        return std::to_string(static_cast<long long>(std::ceil(totalSeconds / 86400.0))) + " days";
    auto minutes =
        static_cast<long long>(std::trunc((totalSeconds - static_cast<double>(hours) * 3600.0) / 60.0));
    if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    if (static_cast<long long>(std::trunc(totalSeconds / 60.0)) <= 0)
        return std::to_string(static_cast<long long>(std::trunc(totalSeconds)));
    auto seconds = static_cast<long long>(std::trunc(totalSeconds - static_cast<double>(minutes) * 60.0));
    return std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
}

} // namespace Core::State
