/*
 * Keeps a component's combined active state in step with its own switch and its object's activity,
 * and tells the world when that changes. It also forwards routine calls to the world's scheduler,
 * with this component as the owner.
 */
#include "engine/Component.h"

#include "RoutineScheduler.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Comes before the world's calls below, so they run with activeAndEnabled_ already up to date.
    RefreshActiveAndEnabled();
    World* world = World::CurrentOrNull();
    if (!world || !gameObject_) return;
    if (enabled && gameObject_->ActiveInHierarchy())
        world->AwakeAndEnable(*this);
    else if (!enabled && enabledCalled_)
        world->Disable(*this);
}

void Component::RefreshActiveAndEnabled() {
    const bool was = activeAndEnabled_;
    activeAndEnabled_ = enabled_ && !destroying_ && gameObject_ && gameObject_->ActiveInHierarchy();
    if (activeAndEnabled_ == was) return;
    World* world = World::CurrentOrNull();
    if (!world) return;
    world->ReadinessChanged(*this);
    // A component that woke but was disabled before it started is reported again here when it
    // becomes active.
    if (activeAndEnabled_ && awoken_ && !started_) world->Woken(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().Routines().Stop(handle.Id()); }

void Component::StopAllRoutines() {
    if (World* world = World::CurrentOrNull()) world->Routines().StopAll(this);
}

// Reached when a class does not override Update, or calls the base; the flag records that.
void Component::Update() { baseUpdate_ = true; }
void Component::LateUpdate() { baseLateUpdate_ = true; }

void Component::SetTransformNotices(bool wanted) {
    if (transformNotices_ == wanted) return;
    transformNotices_ = wanted;
    // The wish is already stored; only the listener change is skipped.
    if (!gameObject_ || destroying_) return;
    if (wanted)
        gameObject_->GetTransform().AddListener(*this);
    else
        gameObject_->GetTransform().RemoveListener(*this);
}

} // namespace Engine
