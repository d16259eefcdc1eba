#include "engine/World.h"

#include "DrawRegistry.h"
#include "InputSystem.h"
#include "PhysicsWorld.h"
#include "Prefetch.h"
#include "RoutineScheduler.h"
#include "TemplatePool.h"
#include "TweenRunner.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

constexpr double TimeEpsilon = 1e-7;

template <class Visit> void ForEachInTree(GameObject& root, const Visit& visit) {
    visit(root);
    Transform& t = root.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        ForEachInTree(t.GetChild(i).GetGameObject(), visit);
}

GameObject* FindInTree(GameObject& root, const std::function<bool(GameObject&)>& match) {
    if (!root.ActiveSelf()) return nullptr;
    if (match(root)) return &root;
    Transform& t = root.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (GameObject* found = FindInTree(t.GetChild(i).GetGameObject(), match)) return found;
    return nullptr;
}

} // namespace

World::World()
    : routines_(std::make_unique<RoutineScheduler>()), pools_(std::make_unique<TemplatePool>(*this)),
      tweens_(std::make_unique<TweenRunner>()), physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<InputSystem>()), drawn_(std::make_unique<DrawRegistry>()) {
    if (current_) throw std::logic_error("a World already exists");
    current_ = this;
    // Objects made before any scene load land in an untitled scene, as in a fresh editor scene.
    scenes_.push_back(std::make_unique<Scene>(""));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad");
    keepAlive_->loaded_ = true;
}

World::~World() {
    // Tear down like an unload, so every OnDestroy runs while the world is still current.
    for (auto& scene : scenes_)
        UnloadScene(*scene);
    UnloadScene(*keepAlive_);
    scenes_.clear();
    keepAlive_.reset();
    routines_.reset();
    tweens_.reset();
    current_ = nullptr;
}

void World::NoWorld() { throw std::logic_error("no World is running"); }

void World::LogFailure(const char* what, const Object* who, const char* message) {
    std::string line = std::string("exception in ") + what;
    if (who) line += " of '" + who->GetName() + "'";
    line += ": ";
    line += message;
    Log::Error(line);
}

void World::Run(int64_t count) {
    for (int64_t i = 0; i < count; ++i)
        Tick();
}

void World::Tick() {
    if (halted_) return;
    ++tick_;
    unscaledDeltaTime = static_cast<float>(Time::TickLength);
    deltaTime = static_cast<float>(Time::TickLength * timeScale);
    scaledTotal += Time::TickLength * timeScale;
    unscaledTotal += Time::TickLength;

    // A halt ends the tick at the next step; the component loops below stop at their next call.
    const auto step = [this](int number, auto&& work) {
        if (halted_) return;
        step_ = number;
        work();
    };
    step(1, [this] { input_->Sample(); });
    step(2, [this] { CompleteDueLoads(); });
    step(3, [this] { StartPending(); });
    step(4, [this] {
        CallUpdate(updates_, &Component::Update, &Component::baseUpdate_, &Component::updateSlot_, "Update");
    });
    step(5, [this] { routines_->ResumeDue(); });
    step(5, [this] { tweens_->Advance(deltaTime, unscaledDeltaTime); });
    step(6, [this] {
        CallUpdate(lateUpdates_, &Component::LateUpdate, &Component::baseLateUpdate_,
                   &Component::lateUpdateSlot_, "LateUpdate");
    });
    step(7, [this] {
        if (drawHook_) Guard("drawing", nullptr, drawHook_);
    });
    step(8, [this] { routines_->ResumeEndOfFrame(); });
    step(9, [this] {
        pools_->TakeBackReleased();
        DestroyMarked();
    });
    step_ = 0;
}

// ---- scenes

void World::LoadSceneAsync(const std::string& name, LoadSceneMode mode, std::function<void()> onComplete) {
    if (!Scenes::IsRegistered(name)) throw std::runtime_error("unknown scene: " + name);
    pendingLoads_.push_back({name, mode, std::move(onComplete), tick_});
}

void World::CompleteDueLoads() {
    while (!pendingLoads_.empty() && pendingLoads_.front().requestedTick < tick_) {
        PendingLoad load = std::move(pendingLoads_.front());
        pendingLoads_.erase(pendingLoads_.begin());

        if (load.mode == LoadSceneMode::Single) {
            for (auto& scene : scenes_)
                UnloadScene(*scene);
            scenes_.clear();
            routines_->PurgeDeadHosts();
        }
        scenes_.push_back(std::make_unique<Scene>(load.name));
        Scene& scene = *scenes_.back();
        Scene* previousActive = active_;
        active_ = &scene;
        if (const SceneBuilder* build = Scenes::Find(load.name))
            Guard("building scene", nullptr, [&] { (*build)(scene); });
        scene.loaded_ = true;
        for (auto& root : scene.roots_)
            root->RefreshActiveInHierarchy();
        if (load.mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
        // A root's Awake may move it out of the scene (kept across loads), so the roots are taken first.
        std::vector<Ref<GameObject>> roots;
        for (auto& root : scene.roots_)
            roots.emplace_back(root.get());
        for (Ref<GameObject>& root : roots)
            if (root && root->ActiveInHierarchy()) Activate(*root);
        if (halted_) return;

        if (load.onComplete) Guard("scene load completion", nullptr, load.onComplete);
        auto listeners = sceneLoadedListeners_;
        for (auto& entry : listeners) {
            auto& listener = entry.second;
            Guard("scene-loaded notice", nullptr, [&] { listener(scene, load.mode); });
        }
    }
}

void World::UnloadScene(Scene& scene) {
    std::vector<Object*> roots;
    for (auto& root : scene.roots_)
        roots.push_back(root.get());
    DestroyNow(roots);
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        out.push_back(s.get());
    return out;
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->GetTransform().GetParent())
        root = &root->GetTransform().GetParent()->GetGameObject();
    if (root->scene_ == keepAlive_.get() || !root->scene_) return;
    auto& list = root->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == root; });
    keepAlive_->roots_.push_back(std::move(*it));
    list.erase(it);
    SetSceneRecursive(*root, keepAlive_.get());
    root->RefreshActiveInHierarchy();
}

void World::SetSceneRecursive(GameObject& object, Scene* scene) {
    ForEachInTree(object, [&](GameObject& o) { o.scene_ = scene; });
}

uint64_t World::AddSceneLoadedListener(SceneLoadedListener listener) {
    uint64_t token = nextListenerToken_++;
    sceneLoadedListeners_.emplace_back(token, std::move(listener));
    return token;
}

void World::RemoveSceneLoadedListener(uint64_t token) {
    std::erase_if(sceneLoadedListeners_, [&](const auto& entry) { return entry.first == token; });
}

// ---- finding

GameObject* World::Find(std::string_view name) const {
    auto match = [&](GameObject& o) { return o.GetName() == name; };
    for (const auto& s : scenes_)
        for (const auto& root : s->roots_)
            if (GameObject* g = FindInTree(*root, match)) return g;
    for (const auto& root : keepAlive_->roots_)
        if (GameObject* g = FindInTree(*root, match)) return g;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto collect = [&](GameObject& root) {
        FindInTree(root, [&](GameObject& o) {
            if (o.CompareTag(tag) && !o.IsDestroying()) out.push_back(&o);
            return false;
        });
    };
    for (const auto& s : scenes_)
        if (s->loaded_)
            for (const auto& root : s->roots_)
                collect(*root);
    for (const auto& root : keepAlive_->roots_)
        collect(*root);
    return out;
}

// ---- component lifecycle

void World::PhaseList::Add(Component& c, uint32_t& slot) {
    slot = static_cast<uint32_t>(items.size());
    items.push_back(&c);
    live.push_back(Ready(c));
}

void World::PhaseList::Remove(uint32_t& slot) {
    if (slot == Component::NoSlot) return;
    items[slot] = nullptr;
    live[slot] = false;
    slot = Component::NoSlot;
    ++holes;
}

void World::PhaseList::Compact(uint32_t Component::*slot) {
    // Only once holes are a good share, so a steady trickle of removals costs a constant per removal.
    if (holes == 0 || holes * 4 < items.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (Component* c = items[i]) {
            c->*slot = static_cast<uint32_t>(kept);
            live[kept] = live[i];
            items[kept++] = c;
        }
    items.resize(kept);
    live.resize(kept);
    holes = 0;
}

bool World::Ready(const Component& c) { return c.started_ && c.activeAndEnabled_; }

void World::ReadinessChanged(Component& c) {
    updates_.SetLive(c.updateSlot_, Ready(c));
    lateUpdates_.SetLive(c.lateUpdateSlot_, Ready(c));
}

void World::Register(Component& c) {
    updates_.Add(c, c.updateSlot_);
    lateUpdates_.Add(c, c.lateUpdateSlot_);
    c.startSerial_ = nextStartSerial_++;
    toStart_.push_back(&c);
}

void World::AwakeAndEnable(Component& c) {
    if (c.destroying_ || halted_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Register(c);
        Guard("Awake", &c.GetGameObject(), [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.enabledCalled_ && c.IsActiveAndEnabled()) {
        c.enabledCalled_ = true;
        Guard("OnEnable", &c.GetGameObject(), [&] { c.OnEnable(); });
    }
}

void World::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guard("OnDisable", &c.GetGameObject(), [&] { c.OnDisable(); });
}

void World::Activate(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    for (size_t i = 0; i < root.components_.size(); ++i)
        AwakeAndEnable(*root.components_[i]);
    Transform& t = root.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        Activate(t.GetChild(i).GetGameObject());
}

void World::Deactivate(GameObject& root) {
    ForEachInTree(root, [&](GameObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            Disable(c);
            // Routines end with their object's activity, as they would with the object itself.
            routines_->StopAll(&c);
        }
    });
}

// Components that still wait (inactive ones) move to the front in place: a new list every tick would
// allocate for as long as any of them stays inactive.
void World::StartPending() {
    if (toStart_.empty()) return;
    ++startPass_;
    const auto before = [](const Component* a, const Component* b) {
        return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                        : a->startSerial_ < b->startSerial_;
    };
    // No two components are ordered alike (the serial is unique), so an unstable sort keeps Start's order
    // exactly, and it allocates nothing. The components added since the last sort are sorted on their own;
    // the rest is sorted again only when they do not simply follow it, which is rare.
    const auto sortFrom = [&](size_t from, size_t sortedUpTo) {
        const auto first = toStart_.begin() + static_cast<long>(from), last = toStart_.end();
        const auto added = toStart_.begin() + static_cast<long>(std::max(from, sortedUpTo));
        std::sort(added, last, before);
        if (added != first && added != last && before(*added, *(added - 1))) std::sort(first, last, before);
    };
    size_t sorted = 0;
    for (size_t i = 0; i < toStart_.size(); ++i) {
        // A halted world never starts anything again. What this pass went through leaves the list, which
        // holds only components not started, so a later destruction batch finds none of them freed.
        if (halted_) {
            toStart_.erase(toStart_.begin(), toStart_.begin() + static_cast<long>(i));
            return;
        }
        // A component registered (or woken) by an earlier Start joins the remaining ones in its order.
        if (sorted != toStart_.size()) {
            sortFrom(i, sorted);
            sorted = toStart_.size();
        }
        Component* c = toStart_[i];
        if (c->destroying_) continue;
        if (!c->IsActiveAndEnabled()) {
            Park(*c);
            continue;
        }
        c->started_ = true;
        ReadinessChanged(*c);
        Guard("Start", &c->GetGameObject(), [&] { c->Start(); });
    }
    toStart_.swap(wokenInPass_);
    wokenInPass_.clear();
}

// A component that cannot start yet waits aside, so a Start step never looks at the hidden parts of menus
// and windows; it comes back when it is active and enabled.
void World::Park(Component& c) {
    c.parkedSlot_ = static_cast<uint32_t>(parked_.size());
    c.parkedInPass_ = startPass_;
    parked_.push_back(&c);
}

void World::Unpark(Component& c) {
    const uint32_t slot = c.parkedSlot_;
    if (slot == Component::NoSlot) return;
    parked_[slot] = parked_.back();
    parked_[slot]->parkedSlot_ = slot;
    parked_.pop_back();
    c.parkedSlot_ = Component::NoSlot;
}

void World::Woken(Component& c) {
    if (c.parkedSlot_ == Component::NoSlot) return;
    Unpark(c);
    // Passed over by the Start step under way: it starts on the next one, as if it had waited in place.
    (step_ == 3 && c.parkedInPass_ == startPass_ ? wokenInPass_ : toStart_).push_back(&c);
}

void World::CallUpdate(PhaseList& phase, void (Component::*call)(), bool Component::*reachedBase,
                       uint32_t Component::*slot, const char* what) {
    const size_t count = phase.items.size();
    // The list is long and cold: components are fetched ahead of their call, then their transforms, then
    // their parents' (an update nearly always reads where its object is).
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < count && !halted_; ++i) {
        if (i + Ahead < count && phase.live[i + Ahead])
            Detail::Prefetch(phase.items[i + Ahead], Detail::ComponentBytes);
        if (i + Ahead / 2 < count && phase.live[i + Ahead / 2])
            Detail::PrefetchTransform(*phase.items[i + Ahead / 2]);
        if (i + Ahead / 4 < count && phase.live[i + Ahead / 4])
            Detail::PrefetchParent(*phase.items[i + Ahead / 4]);
        if (!phase.live[i]) continue;
        Component* c = phase.items[i];
        Guard(what, &c->GetGameObject(), [&] { (c->*call)(); });
        if (c->*reachedBase) phase.Remove(c->*slot);
    }
    phase.Compact(slot);
}

// ---- destruction

void World::Destroy(Object* target, double delay) {
    if (!target) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(target), scaledTotal + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        if (g->marked_) return;
        g->marked_ = true;
    }
    destroyQueue_.push_back(Ref<Object>(target));
}

void World::DestroyMarked() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (scaledTotal + TimeEpsilon >= it->dueScaledTotal) {
            if (Object* o = it->target.Get()) Destroy(o);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    if (destroyQueue_.empty()) return;
    destroyTargets_.clear();
    for (const auto& ref : destroyQueue_)
        if (Object* o = ref.Get()) destroyTargets_.push_back(o);
    destroyQueue_.clear();
    DestroyNow(destroyTargets_);
}

void World::DestroyNow(std::vector<Object*>& targets) {
    // An OnDestroy that unloads a scene comes back here; that batch must not reuse this one's buffers.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++destroyDepth_};
    std::vector<Object*> ownAll;
    std::vector<FreedObject> ownFreed;
    std::vector<GameObject*> ownComponentOwners;
    const bool outermost = destroyDepth_ == 1;
    auto& all = outermost ? destroyAll_ : ownAll;
    auto& freed = outermost ? destroyFreed_ : ownFreed;
    auto& componentOwners = outermost ? destroyComponentOwners_ : ownComponentOwners;
    all.clear();
    freed.clear();
    componentOwners.clear();

    bool waitingToStart = false;
    auto finalize = [&](Component& c) {
        if (c.destroying_) return;
        Disable(c);
        c.destroying_ = true;
        c.RefreshActiveAndEnabled();
        routines_->StopAll(&c);
        if (c.awoken_) Guard("OnDestroy", &c.GetGameObject(), [&] { c.OnDestroy(); });
        updates_.Remove(c.updateSlot_);
        lateUpdates_.Remove(c.lateUpdateSlot_);
        Unpark(c);
        waitingToStart |= c.awoken_ && !c.started_;
        if (c.transformNotices_) c.GetTransform().RemoveListener(c);
    };

    // Phase 1: every callback, while all objects are still in place. Callbacks may ask for more
    // destructions; those join this batch.
    for (size_t i = 0; i < targets.size(); ++i) {
        Object* target = targets[i];
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            if (g->destroying_) continue;
            ForEachInTree(*g, [&](GameObject& o) { o.destroying_ = true; });
            ForEachInTree(*g, [&](GameObject& o) {
                for (size_t k = 0; k < o.components_.size(); ++k)
                    finalize(*o.components_[k]);
            });
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (c->destroying_) continue;
            finalize(*c);
        }
        all.push_back(target);
        if (i + 1 == targets.size() && !destroyQueue_.empty()) {
            for (const auto& ref : destroyQueue_)
                if (Object* o = ref.Get()) targets.push_back(o);
            destroyQueue_.clear();
        }
    }

    // Phase 2: nobody iterates over what goes away.
    if (waitingToStart) {
        std::erase_if(toStart_, [](Component* c) { return c->destroying_; });
        std::erase_if(wokenInPass_, [](Component* c) { return c->destroying_; });
    }
    updates_.Compact(&Component::updateSlot_);
    lateUpdates_.Compact(&Component::lateUpdateSlot_);

    // Phase 3: free the top-most objects (their subtrees go with them) and the lone components, one
    // sweep per sibling list so unloading a big scene stays linear. Objects are told by their address, so
    // a sweep over a long list (the enemies of a spawn point) reads none of the objects that stay.
    for (Object* target : all) {
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            Transform* parent = g->GetTransform().GetParent();
            if (parent && parent->GetGameObject().destroying_) continue; // freed with its parent
            if (!parent && !g->scene_) continue;                         // detached: its owner frees it
            if (parent) parent->GetGameObject().DrawnChanged();
            freed.emplace_back(&g->GetTransform().SiblingList(), g);
        } else if (auto* c = static_cast<Component*>(target);
                   c->gameObject_ && !c->gameObject_->destroying_) {
            componentOwners.push_back(c->gameObject_);
        }
    }
    std::sort(componentOwners.begin(), componentOwners.end());
    componentOwners.erase(std::unique(componentOwners.begin(), componentOwners.end()), componentOwners.end());
    for (GameObject* owner : componentOwners) {
        bool drawn = false;
        std::erase_if(owner->components_, [&drawn](const auto& c) {
            drawn = drawn || (c->destroying_ && c->drawnKind_);
            return c->destroying_;
        });
        if (drawn) owner->DrawnChanged();
    }
    std::sort(freed.begin(), freed.end());
    for (size_t from = 0; from < freed.size();) {
        size_t to = from + 1;
        while (to < freed.size() && freed[to].first == freed[from].first)
            ++to;
        auto& list = *freed[from].first;
        const auto begin = freed.begin() + static_cast<long>(from),
                   end = freed.begin() + static_cast<long>(to);
        std::erase_if(list, [&](const auto& g) {
            return std::binary_search(begin, end, std::pair{&list, g.get()});
        });
        from = to;
    }
}

// ---- templates

GameObject* World::Adopt(std::unique_ptr<GameObject> root, Transform* parent,
                         std::optional<Vector3> position) {
    GameObject* raw = root.get();
    Scene* scene = parent ? parent->GetGameObject().GetScene() : active_;
    // A parent with no scene is a template's tree still being built: the clone joins it as built parts
    // do, and awakes with it when that tree is instantiated.
    const bool nested = parent && !scene;
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(std::move(root));
    } else {
        scene->roots_.push_back(std::move(root));
    }
    if (parent) parent->AddListeners(raw->transform_.listeners_);
    raw->transform_.ResetDepth();
    raw->DrawnChanged(true);
    SetSceneRecursive(*raw, scene);
    raw->RefreshActiveInHierarchy();
    raw->transform_.Changed();
    if (position) raw->transform_.SetPosition(*position);
    if (!nested) Activate(*raw);
    return raw;
}

GameObject* Instantiate(std::string_view templateName, Transform* parent, std::optional<Vector3> position) {
    return World::Current().Adopt(Templates::Build(templateName), parent, position);
}

GameObject* InstantiatePooled(std::string_view templateName, Transform* parent,
                              std::optional<Vector3> position) {
    return World::Current().Pools().Take(templateName, parent, position);
}

void Release(GameObject& clone) { World::Current().Pools().Release(clone); }

// ---- free functions on the current world

void Destroy(Object* target, double delay) { World::Current().Destroy(target, delay); }
void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }
void LoadSceneAsync(const std::string& name, LoadSceneMode mode, std::function<void()> onComplete) {
    World::Current().LoadSceneAsync(name, mode, std::move(onComplete));
}
GameObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
GameObject* Find(std::string_view name) { return World::Current().Find(name); }

} // namespace Engine
