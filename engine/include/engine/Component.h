#pragma once

#include "engine/Object.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Transform;
class RoutineHandle;
class Routine;
namespace Detail {
struct RoutineEntry;
}

/// A behaviour attached to a `GameObject`. The world calls its lifecycle hooks:
/// `Awake` when its object first becomes active in a loaded scene, `OnEnable`/`OnDisable` as it
/// becomes active and enabled or stops being so, `Start` before its first `Update`, `Update` and
/// `LateUpdate` every tick while active and enabled, `OnDestroy` when it is destroyed.
/// A component that does not override `Update` (or `LateUpdate`) leaves that phase after its first
/// call, so only the ones with work are visited every tick; an override never calls this base.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is attached to.
    GameObject& GetGameObject() const { return *gameObject_; }
    /// Its object's transform.
    Transform& GetTransform() const { return *transform_; }

    /// Whether the component itself is enabled.
    bool IsEnabled() const { return enabled_; }
    /// Enables or disables the component (calls `OnEnable`/`OnDisable` when that changes its state).
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy of a loaded scene.
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }
    /// Whether its destruction (or its object's) is under way.
    bool IsDestroying() const { return destroying_; }

    /// Where this component's `Start` runs among those starting on the same tick: lower values
    /// first, equal values in creation order. The default 0 keeps plain creation order.
    int GetExecutionOrder() const { return executionOrder_; }
    /// Sets the start order (see `GetExecutionOrder`); it matters only before the first `Start`.
    void SetExecutionOrder(int order) { executionOrder_ = order; }

    /// Starts a routine hosted by this component; its first step runs at once. The routine dies
    /// with the component, when its object is deactivated, or through `StopAllRoutines`.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component.
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every routine this component hosts.
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    /// Called when this object's transform or one of its parents' changes, for components that
    /// asked for it with `SetTransformNotices(true)`.
    virtual void OnTransformChanged() {}

    /// Asks for `OnTransformChanged` calls.
    void SetTransformNotices(bool wanted);

private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    friend class RoutineScheduler;
    friend class TemplatePool;
    friend class DrawOrder;
    friend class DrawRegistry;
    friend class Renderer;
    friend class Graphic;
    friend class Canvas;

    // What a frame draws of it, so drawing finds its components without casting every one.
    enum DrawnKind : uint8_t { NotDrawn = 0, DrawnRenderer = 1, DrawnGraphic = 2, DrawnCanvas = 4 };

    static constexpr uint32_t NoSlot = UINT32_MAX;

    // Enabled, not being destroyed and its object active: kept up to date by every change of those.
    void RefreshActiveAndEnabled();

    // What a tick asks of every component comes first, beside the object's own fields.
    bool activeAndEnabled_ = false;
    bool started_ = false;
    bool baseUpdate_ = false; // the last Update call reached this base: nothing to do per tick
    bool baseLateUpdate_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool transformNotices_ = false;
    uint8_t drawnKind_ = NotDrawn;
    int executionOrder_ = 0;
    uint32_t updateSlot_ = NoSlot; // its place in the world's per-phase lists
    uint32_t lateUpdateSlot_ = NoSlot;
    uint32_t parkedSlot_ = NoSlot; // its place among those waiting to start, or none
    uint32_t parkedInPass_ = 0;    // the Start step that set it aside
    uint64_t startSerial_ = 0;     // the order it was awoken in, which Start follows within one order
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;           // its object's, read by most per-tick calls
    Detail::RoutineEntry* routines_ = nullptr; // the routines it hosts, in start order (a ring)
};

} // namespace Engine
