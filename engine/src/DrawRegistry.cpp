/*
 * Keeps a flat list of drawn components in hierarchy order and rebuilds only what changed. It
 * first collects the roots; if none is marked and their order is the same, the old list is
 * returned. Otherwise the old list becomes the source, and a walk from the roots copies unchanged
 * subtrees from it and lists the others anew.
 */
#include "DrawRegistry.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace Engine {

const std::vector<DrawRegistry::Entry>& DrawRegistry::Entries(const World& world) {
    roots_.clear();
    bool changed = false;
    const auto take = [&](const Scene& scene) {
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            GameObject& root = scene.GetRoot(i);
            // All roots are still collected after a change is found, as the walk and the next
            // comparison need the full list.
            changed = changed || root.drawnState_ != GameObject::DrawnKept;
            roots_.push_back(&root);
        }
    };
    for (const Scene* scene : world.LoadedScenes())
        take(*scene);
    take(world.SurvivorScene());
    if (!changed && roots_ == previousRoots_) return entries_;
    // The swap must precede the walk: kept objects copy their ranges out of previous_.
    entries_.swap(previous_);
    entries_.clear();
    for (GameObject* root : roots_)
        Place(*root, 0, 0, false);
    roots_.swap(previousRoots_);
    return entries_;
}

// `parentWas` and `parentStart`: where the parent's entries began in the previous list and begin in this
// one; `rebuilt`: the parent's entries were not kept, so neither are this object's.
void DrawRegistry::Place(GameObject& object, size_t parentWas, size_t parentStart, bool rebuilt) {
    // Offsets are relative to the parent, so a subtree can move without touching its descendants.
    // If the parent began at 10 and drawnAt_ is 3, a count of 2 copies old entries 13 and 14.
    const size_t was = parentWas + object.drawnAt_, start = entries_.size();
    if (rebuilt) object.drawnState_ = GameObject::DrawnRebuilt;
    if (object.drawnState_ == GameObject::DrawnKept) {
        entries_.insert(entries_.end(), previous_.begin() + static_cast<long>(was),
                        previous_.begin() + static_cast<long>(was + object.drawnCount_));
    } else if (object.ActiveInHierarchy()) {
        const bool fresh = object.drawnState_ == GameObject::DrawnRebuilt;
        const bool canvases = object.drawnKinds_ & Component::DrawnCanvas;
        if (canvases) {
            entries_.push_back({nullptr, Entry::Open});
            // Canvases go ahead of the object's own graphics, because DrawOrder takes a graphic
            // only once a canvas has opened.
            for (const auto& c : object.components_)
                if (c->drawnKind_ == Component::DrawnCanvas) entries_.push_back({c.get(), Entry::Canvas});
        }
        for (const auto& c : object.components_)
            if (c->drawnKind_ == Component::DrawnRenderer)
                entries_.push_back({c.get(), Entry::Renderer});
            else if (c->drawnKind_ == Component::DrawnGraphic)
                entries_.push_back({c.get(), Entry::Graphic});
        const Transform& t = object.GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i)
            Place(t.GetChild(i).GetGameObject(), was, start, fresh);
        if (canvases) entries_.push_back({nullptr, Entry::Close});
    }
    // Also reached for an inactive object, which adds nothing and so notes a count of 0.
    object.drawnAt_ = static_cast<uint32_t>(start - parentStart);
    object.drawnCount_ = static_cast<uint32_t>(entries_.size() - start);
    object.drawnState_ = GameObject::DrawnKept;
}

} // namespace Engine
