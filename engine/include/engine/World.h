#pragma once

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class RoutineScheduler;
class TemplatePool;
class TweenRunner;
class PhysicsWorld;
class InputSystem;
class DrawRegistry;

/// The running game: loaded scenes, their objects and the fixed order of one tick.
///
/// One tick, in this order:
///  1. input is sampled;
///  2. scene loads that are due complete: their completion actions run, then the scene-loaded notice;
///  3. `Start` of components that have not started yet, lowest execution order first and, within one
///     order, in creation order (`Component::SetExecutionOrder`); one started during this step takes
///     its place among those still waiting;
///  4. `Update` of every active and enabled component, in creation order;
///  5. routines waiting for the next frame, for seconds, for a condition or another routine resume;
///     then tweens advance;
///  6. `LateUpdate` of every active and enabled component;
///  7. drawing (the draw hook, when a window or an offscreen target exists);
///  8. routines waiting for the end of the frame resume;
///  9. released pooled clones go back to their pool (`OnDisable`); objects marked for destruction are
///     destroyed (`OnDisable`, `OnDestroy`), due delayed ones included.
///
/// Components created during `Update` start on the next tick. An exception thrown by any one call
/// (a lifecycle hook, a routine step, a tween callback) ends that call only: it is logged in one line.
/// `Halt` ends the tick after the call under way.
class World final {
public:
    /// Creates the world and makes it the current one.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; throws when there is none.
    static World& Current() {
        if (!current_) NoWorld();
        return *current_;
    }
    /// The current world or nullptr.
    static World* CurrentOrNull() { return current_; }

    /// Runs one tick.
    void Tick();
    /// Runs `count` ticks.
    void Run(int64_t count);
    /// Stops the world at once, for a failure after which nothing may go on (a start-up that could not
    /// complete): from the call on no Awake, OnEnable, Start, Update or LateUpdate runs, no routine resumes,
    /// no tween advances and nothing is drawn, in this tick or a later one; `Tick` does nothing. Tearing
    /// the world down still destroys its objects.
    void Halt() { halted_ = true; }
    /// Whether `Halt` was called.
    bool IsHalted() const { return halted_; }
    /// Ticks run so far.
    int64_t TickCount() const { return tick_; }

    /// Loads a registered scene; it completes on a later tick (step 2), then `onComplete` runs.
    /// Throws `std::runtime_error` for an unknown scene name.
    void LoadSceneAsync(const std::string& name, LoadSceneMode mode, std::function<void()> onComplete = {});
    /// The scene new objects go to.
    Scene* ActiveScene() const { return active_; }
    /// The loaded scenes in load order (the keep-alive scene of `DontDestroyOnLoad` objects excluded).
    std::vector<Scene*> LoadedScenes() const;
    /// The scene that holds the objects kept across loads.
    Scene& SurvivorScene() const { return *keepAlive_; }
    /// Moves a root object (or the root of the given object) into the scene that survives every load.
    void DontDestroyOnLoad(GameObject& object);

    using SceneLoadedListener = std::function<void(Scene&, LoadSceneMode)>;
    /// Registers for the notice fired after each scene load; returns a token for removal.
    uint64_t AddSceneLoadedListener(SceneLoadedListener listener);
    /// Removes a scene-loaded listener.
    void RemoveSceneLoadedListener(uint64_t token);

    /// Attaches a detached object tree (a built template) under `parent` or to the active scene,
    /// optionally at a world position, and awakes and enables it; returns it.
    GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent, std::optional<Vector3> position);

    /// Requests destruction of an object or component at the end of this tick, or after `delay`
    /// scaled seconds.
    void Destroy(Object* target, double delay = 0);

    /// The first active object with that tag in the loaded scenes (surviving objects included).
    GameObject* FindWithTag(std::string_view tag) const;
    /// The first active object with that name, searched depth-first.
    GameObject* Find(std::string_view name) const;
    /// Every active object with that tag.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    /// Sets what step 7 of a tick calls.
    void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }

    /// Whether a tick is running and in which step (for routines that care).
    int CurrentStep() const { return step_; }

    float timeScale = 1.0f;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double scaledTotal = 0;
    double unscaledTotal = 0;

    RoutineScheduler& Routines() { return *routines_; }
    TemplatePool& Pools() { return *pools_; }
    TweenRunner& Tweens() { return *tweens_; }
    PhysicsWorld& Physics() { return *physics_; }
    InputSystem& Input() { return *input_; }
    /// What the loaded scenes draw, kept from frame to frame; drawing and hit tests read it.
    DrawRegistry& Drawn() const { return *drawn_; }

    /// Runs `call`, logging (and swallowing) an exception it throws as one line naming `what`
    /// and the object it concerns: one failing call never takes the game down.
    template <class F> static void Guard(const char* what, const Object* who, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogFailure(what, who, e.what());
        } catch (...) {
            LogFailure(what, who, "unknown exception");
        }
    }
    static void LogFailure(const char* what, const Object* who, const char* message);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class TemplatePool;

    [[noreturn]] static void NoWorld();

    static inline World* current_ = nullptr; // read on every routine wait and time query, so kept inline

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::function<void()> onComplete;
        int64_t requestedTick;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double dueScaledTotal;
    };

    // Object lifecycle plumbing used by GameObject, Component and Transform.
    void Activate(GameObject& root);   // awake + enable what became active
    void Deactivate(GameObject& root); // disable what stopped being active
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void Register(Component& c);
    void Park(Component& c);
    void Unpark(Component& c);
    // A component that has not started became active and enabled: back to the ones to start.
    void Woken(Component& c);
    void SetSceneRecursive(GameObject& object, Scene* scene);

    // The components one per-tick phase calls, in creation order. A component leaves its place when it
    // is destroyed or turns out to have nothing to do in that phase; the holes close up between calls.
    // A dense byte per item says whether it is started, active and enabled, so the many parked ones
    // (hidden menus and windows) are passed over without reading them.
    struct PhaseList {
        std::vector<Component*> items;
        std::vector<uint8_t> live;
        size_t holes = 0;
        void Add(Component& c, uint32_t& slot);
        void Remove(uint32_t& slot);
        void SetLive(uint32_t slot, bool value) {
            if (slot != Component::NoSlot) live[slot] = value;
        }
        void Compact(uint32_t Component::*slot);
    };
    // Whether the per-tick phases call the component: started, active and enabled.
    static bool Ready(const Component& c);
    // Keeps both lists' bytes true to `Ready`.
    void ReadinessChanged(Component& c);

    void CompleteDueLoads();
    void StartPending();
    void CallUpdate(PhaseList& phase, void (Component::*call)(), bool Component::*reachedBase,
                    uint32_t Component::*slot, const char* what);
    void DestroyMarked();
    void DestroyNow(std::vector<Object*>& targets);
    void UnloadScene(Scene& scene);

    int64_t tick_ = 0;
    int step_ = 0;
    bool halted_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keepAlive_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::pair<uint64_t, SceneLoadedListener>> sceneLoadedListeners_;
    uint64_t nextListenerToken_ = 1;

    PhaseList updates_;
    PhaseList lateUpdates_;
    std::vector<Component*> toStart_;     // to look at in the next Start step
    std::vector<Component*> parked_;      // awoken, not started, not active and enabled when looked at
    std::vector<Component*> wokenInPass_; // woken during the Start step that had passed them over
    uint64_t nextStartSerial_ = 1;
    uint32_t startPass_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    // Buffers of one destruction batch, kept so a steady stream of destructions allocates nothing.
    std::vector<Object*> destroyTargets_;
    std::vector<Object*> destroyAll_;
    // An object to free and the sibling list it is freed from.
    using FreedObject = std::pair<std::vector<std::unique_ptr<GameObject>>*, GameObject*>;
    std::vector<FreedObject> destroyFreed_;
    std::vector<GameObject*> destroyComponentOwners_;
    int destroyDepth_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::function<void()> drawHook_;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TemplatePool> pools_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<DrawRegistry> drawn_;
};

/// Requests destruction of `target` in the current world (end of tick, or after `delay` scaled seconds).
void Destroy(Object* target, double delay = 0);
/// Keeps `object` across scene loads in the current world.
void DontDestroyOnLoad(GameObject& object);
/// Loads a scene in the current world.
void LoadSceneAsync(const std::string& name, LoadSceneMode mode, std::function<void()> onComplete = {});
/// The first active object with that tag in the current world.
GameObject* FindWithTag(std::string_view tag);
/// The first active object with that name in the current world.
GameObject* Find(std::string_view name);

} // namespace Engine
