#include "engine/Routine.h"

#include "RoutineScheduler.h"
#include "engine/World.h"

#include <algorithm>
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
thread_local std::array<std::size_t, FrameClasses> pooledFrames{};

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

// Resets the wait in place: a routine waits every tick, and a fresh record would rebuild its predicate.
void Begin(Routine::Wait& w, Routine::WaitKind kind) {
    w.kind = kind;
    w.target = 0;
    w.sinceTick = World::Current().TickCount();
    w.fromEndOfFrame = false;
    if (w.predicate) w.predicate = nullptr;
    w.routine = 0;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!PoolFrames || c >= FrameClasses) return ::operator new(size);
    if (!freeFrames[c]) {
        // A class's stock doubles when it runs out, in one block, so routines that keep setting a new high
        // of how many run at once stop allocating after a few of them.
        const std::size_t count = std::max<std::size_t>(pooledFrames[c], 4), bytes = (c + 1) * FrameGranule;
        char* block = static_cast<char*>(::operator new(count* bytes));
        for (std::size_t i = count; i-- > 0;)
            freeFrames[c] = ::new (block + i * bytes) FreeFrame{freeFrames[c]};
        pooledFrames[c] += count;
    }
    FreeFrame* frame = freeFrames[c];
    freeFrames[c] = frame->next;
    return frame;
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
    Begin(wait, WaitKind::NextFrame);
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    Begin(wait, WaitKind::ScaledSeconds);
    wait.target = World::Current().scaledTotal + w.seconds;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    Begin(wait, WaitKind::RealSeconds);
    wait.target = World::Current().unscaledTotal + w.seconds;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    Begin(wait, WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    Begin(wait, WaitKind::EndOfFrame);
    wait.fromEndOfFrame = World::Current().CurrentStep() >= 8;
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle other) {
    if (!other.IsRunning()) return {true};
    Begin(wait, WaitKind::Routine);
    wait.routine = other.Id();
    return {};
}

} // namespace Engine
