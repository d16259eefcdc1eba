#include "engine/Routine.h"

#include "RoutineScheduler.h"
#include "engine/World.h"

#include <array>
#include <new>

namespace Engine {
namespace {

// Free frames by size class, per thread; larger frames go straight to the heap. The lists are plain data
// so a frame freed during the process's shutdown still finds them. Under AddressSanitizer every frame is
// its own allocation, so a frame used after its routine ended is still caught.
constexpr std::size_t FrameGranule = 64;
constexpr std::size_t FrameClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};
thread_local std::array<FreeFrame*, FrameClasses> freeFrames{};

std::size_t FrameClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / FrameGranule; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool PoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool PoolFrames = false;
#else
constexpr bool PoolFrames = true;
#endif
#else
constexpr bool PoolFrames = true;
#endif

Routine::Wait Begin(Routine::WaitKind kind) {
    const World& world = World::Current();
    Routine::Wait w;
    w.kind = kind;
    w.sinceTick = world.TickCount();
    return w;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!PoolFrames || c >= FrameClasses) return ::operator new(size);
    if (FreeFrame* frame = freeFrames[c]) {
        freeFrames[c] = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * FrameGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!PoolFrames || c >= FrameClasses) {
        ::operator delete(frame);
        return;
    }
    freeFrames[c] = ::new (frame) FreeFrame{freeFrames[c]};
}

bool RoutineHandle::IsRunning() const {
    World* world = World::CurrentOrNull();
    return id_ != 0 && world && world->Routines().IsRunning(id_);
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = Begin(WaitKind::NextFrame);
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Begin(WaitKind::ScaledSeconds);
    wait.target = World::Current().scaledTotal + w.seconds;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Begin(WaitKind::RealSeconds);
    wait.target = World::Current().unscaledTotal + w.seconds;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = Begin(WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    wait = Begin(WaitKind::EndOfFrame);
    wait.fromEndOfFrame = World::Current().CurrentStep() >= 8;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle other) {
    if (!other.IsRunning()) return {true};
    wait = Begin(WaitKind::Routine);
    wait.routine = other.Id();
    return {};
}

} // namespace Engine
