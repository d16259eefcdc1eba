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
    activeTimers.push_back(std::make_unique<Timer>(spanSec, std::move(timerOver), owner));
    return *activeTimers.back();
}

void TimeController::CheckTimers(Timer::TimeSpan diff) {
    // Timers started by a finishing timer's action are appended and wait for the next tick.
    size_t running = activeTimers.size();
    std::vector<bool> finished(running, false);
    for (size_t i = 0; i < running; ++i)
        finished[i] = activeTimers[i]->AddSpanAndCheckStatus(diff);
    size_t index = 0;
    std::erase_if(activeTimers, [&](const std::unique_ptr<Timer>&) {
        bool gone = index < running && finished[index];
        ++index;
        return gone;
    });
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
