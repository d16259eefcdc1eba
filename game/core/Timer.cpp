/*
 * Counts a timer up to its span and reports the finish to its caller.
 */
#include "core/Timer.h"

#include <utility>

namespace Core::State {

Timer::Timer(float sec, std::function<void()> timerOver, Engine::GameObject* owner)
    : TimerOver(std::move(timerOver)), span(sec), _owner(owner) {}

void Timer::Reset(float sec, std::function<void()> timerOver, Engine::GameObject* owner) {
    TimerOver = std::move(timerOver);
    OnTimeTick = nullptr;
    curSpan = TimeSpan{0};
    span = TimeSpan(sec);
    _owner = owner;
}

bool Timer::AddSpanAndCheckStatus(TimeSpan s) {
    curSpan += s;
    // Runs before the finish check: at 4.5 of 5 s, a 1.2 s tick reports -0.7.
    if (OnTimeTick) OnTimeTick(span - curSpan);
    if (curSpan < span) return false;
    if (_owner && TimerOver) TimerOver();
    // Finished even when the owner is gone.
    return true;
}

} // namespace Core::State
