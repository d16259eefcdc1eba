#pragma once

// The only engine header that includes the coroutine library: routines are the game's one use of it.
#include "engine/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

/// Resume on the next tick.
struct NextFrame {};
/// Resume once this many scaled seconds have been counted since the wait began (0: the next tick;
/// never while the time scale stays 0 for a positive wait).
struct WaitForSeconds {
    double seconds;
};
/// Resume once this many unscaled seconds have passed.
struct WaitForSecondsRealtime {
    double seconds;
};
/// Resume on the first later tick on which the predicate holds (tested once per tick).
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Resume at the end of the current tick, after drawing.
struct EndOfFrame {};

/// A started routine, as returned by `Component::StartRoutine`; `co_await` it to wait until it ends.
class RoutineHandle final {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}

    /// Whether the routine is still running.
    bool IsRunning() const;
    /// Its identity (0 for none).
    uint64_t Id() const { return id_; }

private:
    uint64_t id_ = 0;
};

/// The return type of a routine: `Engine::Routine Walk() { ...; co_await NextFrame{}; ... }`.
/// Nothing runs until it is handed to `Component::StartRoutine`.
class Routine final {
public:
    enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, Routine };

    struct promise_type;
    using Handle = Coro::coroutine_handle<promise_type>;

    /// What a suspended routine waits for; set by the awaitables below.
    struct Wait {
        WaitKind kind = WaitKind::None;
        double target = 0;     // scaled or unscaled total time at which to resume
        int64_t sinceTick = 0; // tick on which the wait began
        bool fromEndOfFrame = false;
        std::function<bool()> predicate;
        uint64_t routine = 0;
    };

    struct Awaiter {
        bool ready = false; // waiting on a routine that already ended does not suspend
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Coro::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        /// Coroutine frames come from recycled blocks, so routines started every attack or every wave
        /// stop allocating once as many have run at once as will again.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(RoutineHandle other);
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to whoever runs it.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

} // namespace Engine
