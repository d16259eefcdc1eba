#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <chrono>
#include <functional>

namespace Core::State {

/// A wall-clock countdown. It ends on the first tick at which the counted time reaches its span, and
/// then calls `TimerOver` only if its owner object still lives.
class Timer final {
public:
    using TimeSpan = std::chrono::duration<double>;

    Timer(float sec, std::function<void()> timerOver, Engine::GameObject* owner);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Adds a tick's time; true when the timer has finished.
    bool AddSpanAndCheckStatus(TimeSpan s);

    std::function<void()> TimerOver;
    /// Called on every tick with the time left (zero or negative on the last one).
    std::function<void(TimeSpan)> OnTimeTick;

private:
    friend class TimeController;
    // Makes a finished timer a new one, so the controller reuses it instead of allocating.
    void Reset(float sec, std::function<void()> timerOver, Engine::GameObject* owner);

    TimeSpan curSpan{0};
    TimeSpan span;
    Engine::Ref<Engine::GameObject> _owner;
};

} // namespace Core::State
