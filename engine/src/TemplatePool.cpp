/*
 * Reuses clones of templates, keyed by name. Take pops a waiting clone and puts its recorded state
 * back, or instantiates a new one and records it. Release only marks and queues a pooled clone;
 * TakeBackReleased later deactivates the queued ones and moves them to their pool's waiting list,
 * where Take can find them. Recording and restoring walk the tree in the same order, parents
 * before children, which lets flat lists stand for the hierarchy.
 */
#include "TemplatePool.h"

#include "TweenRunner.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {
namespace {

template <class Visit> void ForEachInTree(GameObject& root, const Visit& visit) {
    visit(root);
    Transform& t = root.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        ForEachInTree(t.GetChild(i).GetGameObject(), visit);
}

} // namespace

void TemplatePool::Record(Detail::PooledClone& clone, GameObject& object) {
    clone.nodes.clear();
    clone.enabled.clear();
    ForEachInTree(object, [&](GameObject& o) {
        const Transform& t = o.GetTransform();
        // The component count tells which switches belong to a node: objects with 2 and 1
        // components store three switches, and the second object's is entry 2.
        clone.nodes.push_back({t.GetLocalPosition(), t.GetLocalScale(), t.GetLocalRotation(), o.ActiveSelf(),
                               o.Components().size()});
        for (const auto& c : o.Components())
            clone.enabled.push_back(c->IsEnabled());
    });
}

bool TemplatePool::Restore(const Detail::PooledClone& clone, GameObject& root) {
    size_t node = 0, component = 0;
    bool same = true;
    ForEachInTree(root, [&](GameObject& o) {
        // The size checks come before any indexing, so a grown tree cannot read past the lists.
        // Nodes visited before a mismatch have already been changed, which is why Take destroys a
        // clone that fails.
        if (!same || node == clone.nodes.size() || o.Components().size() != clone.nodes[node].components) {
            same = false;
            return;
        }
        const auto& n = clone.nodes[node++];
        Transform& t = o.GetTransform();
        t.SetLocalPosition(n.position);
        t.SetLocalScale(n.scale);
        t.SetLocalRotation(n.rotation);
        if (&o != &root) o.SetActive(n.active); // the root wakes last, when it is placed
        for (const auto& c : o.Components())
            c->SetEnabled(clone.enabled[component++]);
    });
    // Catches a tree that lost objects: with 3 nodes recorded and 2 visited, `node` stops at 2.
    return same && node == clone.nodes.size();
}

GameObject* TemplatePool::Take(std::string_view name, Transform* parent, std::optional<Vector3> position) {
    auto found = pools_.find(name);
    if (found == pools_.end()) found = pools_.emplace(std::string(name), Pool{}).first;
    Pool& pool = found->second;
    Scene* scene = parent ? parent->GetGameObject().GetScene() : world_.ActiveScene();
    while (!pool.waiting.empty()) {
        Detail::PooledClone* clone = pool.waiting.back();
        pool.waiting.pop_back();
        GameObject* object = clone->object.Get();
        if (!object || object->IsDestroying()) continue;
        // One left in another scene, or reshaped since, is not the template's any more.
        if (object->GetScene() != scene || !Restore(*clone, *object)) {
            world_.Destroy(object);
            continue;
        }
        Transform& t = object->GetTransform();
        // False keeps the local pose that Restore has just written.
        t.SetParent(parent, false);
        t.SetAsLastSibling(); // where a fresh clone would go
        // Set after parenting, because a world position is converted through the current parent.
        if (position) t.SetPosition(*position);
        Restart(*object);
        object->SetActive(true);
        return object;
    }
    // Reached only with `waiting` empty, so no waiting entry is left pointing at a record erased
    // here.
    Prune(pool);
    GameObject* object = Instantiate(name, parent, position);
    auto clone = std::make_unique<Detail::PooledClone>();
    clone->templateName = std::string(name);
    clone->object = object;
    Record(*clone, *object);
    object->pooled_ = clone.get();
    pool.clones.push_back(std::move(clone));
    return object;
}

// Started components start again, after their OnEnable, on the next Start step.
void TemplatePool::Restart(GameObject& object) {
    ForEachInTree(object, [&](GameObject& o) {
        for (const auto& c : o.Components())
            if (c->started_) {
                c->started_ = false;
                world_.ReadinessChanged(*c);
                world_.toStart_.push_back(c.get());
            }
    });
}

// Records of clones gone with their scene are dropped when the pool has to grow anyway.
void TemplatePool::Prune(Pool& pool) {
    std::erase_if(pool.clones, [](const auto& clone) { return !clone->object; });
}

void TemplatePool::Release(GameObject& clone) {
    if (!clone.pooled_) {
        world_.Destroy(&clone);
        return;
    }
    // A second release before the clone is taken back is ignored; queued twice, it would wait
    // twice and could be handed to two callers.
    if (clone.released_) return;
    clone.released_ = true;
    released_.emplace_back(&clone);
}

void TemplatePool::TakeBackReleased() {
    // The size is read again on each pass, so clones released while others are being deactivated
    // are taken back in this same call.
    for (size_t i = 0; i < released_.size(); ++i) {
        GameObject* object = released_[i].Get();
        if (!object || object->IsDestroying()) continue;
        object->released_ = false;
        world_.Tweens().KillTargetsIn(*object);
        object->SetActive(false);
        if (auto found = pools_.find(object->pooled_->templateName); found != pools_.end())
            found->second.waiting.push_back(object->pooled_);
    }
    released_.clear();
}

} // namespace Engine
