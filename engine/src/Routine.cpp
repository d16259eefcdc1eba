/*
 * Turns what a routine awaits into the wait record in its promise. The await_transform overloads
 * fill that record, and RoutineScheduler reads it on later steps to decide when the routine goes
 * on. Frames come from BlockHeap and return there with their size.
 */
#include "engine/Routine.h"

#include "BlockHeap.h"
#include "RoutineScheduler.h"
#include "engine/World.h"

#include <utility>

namespace Engine {
namespace {

// Resets the wait in place: a routine waits every tick, and a fresh record would rebuild its predicate.
void Begin(Routine::Wait& w, Routine::WaitKind kind) {
    w.kind = kind;
    w.target = 0;
    w.sinceTick = World::Current().TickCount();
    w.fromEndOfFrame = false;
    // Lets go of the last condition and what it captured once that wait is over.
    if (w.predicate) w.predicate = nullptr;
    w.routine = 0;
}

} // namespace

// Routines started every attack or every wave reuse the frames of those that ended.
void* Routine::promise_type::operator new(std::size_t size) {
    return Detail::BlockHeap::Take(Detail::BlockHeap::Kind::RoutineFrame, size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Detail::BlockHeap::Give(Detail::BlockHeap::Kind::RoutineFrame, frame, size);
}

bool RoutineHandle::IsRunning() const {
    // A handle may be asked when no world exists, so this must not go through Current.
    World* world = World::CurrentOrNull();
    return id_ != 0 && world && world->Routines().IsRunning(id_);
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    Begin(wait, WaitKind::NextFrame);
    return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    Begin(wait, WaitKind::ScaledSeconds);
    // An end time, not a length: 0.5 seconds asked at 10 gives 10.5. Even a wait of zero lasts
    // until a later tick, as the scheduler also compares sinceTick.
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
    // A wait begun this late is held back until the tick count has moved on, so a loop on
    // EndOfFrame runs once a tick.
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
