#include "engine/Routine.h"

#include "RoutineScheduler.h"
#include "engine/World.h"

namespace Engine {
namespace {

Routine::Wait Begin(Routine::WaitKind kind) {
    const World& world = World::Current();
    Routine::Wait w;
    w.kind = kind;
    w.sinceTick = world.TickCount();
    return w;
}

} // namespace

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
