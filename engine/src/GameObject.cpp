/*
 * Creates game objects in a scene or under a parent, and keeps their activity and drawn state
 * consistent through the hierarchy. Ownership runs downwards: a parent's transform, or the scene
 * for a root, holds the owning pointer, while callers get a raw one. A change of activity is first
 * cached through the subtree, and only then is the world told to activate or deactivate. Changes
 * that affect drawing are marked on the object and passed up to its ancestors.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"
#include "engine/World.h"

#include <stdexcept>

namespace Engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    transform_.children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->transform_.parent_ = parent;
        raw->transform_.ResetDepth();
        raw->scene_ = parent->owner_.scene_;
        parent->children_.push_back(std::move(object));
        raw->DrawnChanged(true);
    } else {
        Scene* scene = World::Current().ActiveScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    raw->RefreshActiveInHierarchy();
    return raw;
}

bool GameObject::ActiveInHierarchyOrDetached() const {
    if (scene_) return activeInHierarchy_;
    // Without a scene the cached flag is not used: the walk reads `activeSelf_` up to the root,
    // and one inactive ancestor makes it false.
    for (const GameObject* o = this;; o = &o->transform_.parent_->owner_) {
        if (!o->activeSelf_) return false;
        if (!o->transform_.parent_) return true;
    }
}

void GameObject::DrawnChanged(bool rebuild) {
    if (rebuild)
        drawnState_ = DrawnRebuilt;
    else if (drawnState_ == DrawnKept)
        drawnState_ = DrawnChangedHere;
    // Stops at the first ancestor already marked, relying on those above it being marked too.
    for (Transform* p = transform_.parent_; p && p->owner_.drawnState_ == DrawnKept; p = p->parent_)
        p->owner_.drawnState_ = DrawnChangedHere;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent_;
    const bool was = activeInHierarchy_;
    // Children read this flag from their parent, so it must be set before the loop below reaches
    // them.
    activeInHierarchy_ =
        activeSelf_ && (parent ? parent->owner_.activeInHierarchy_ : scene_ && scene_->loaded_);
    if (was != activeInHierarchy_) DrawnChanged(true);
    for (const auto& c : components_)
        c->RefreshActiveAndEnabled();
    for (const auto& child : transform_.children_)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent `activeSelf_` flips but both readings are false, so the world hears
    // nothing.
    bool before = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool after = ActiveInHierarchy();
    if (before == after) return;
    World& world = World::Current();
    if (after)
        world.Activate(*this);
    else
        world.Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = &transform_;
    if (c.drawnKind_) {
        DrawnChanged();
        drawnKinds_ |= c.drawnKind_;
    }
    components_.push_back(std::move(component));
    c.RefreshActiveAndEnabled();
    if (c.transformNotices_) transform_.AddListener(c);
    if (ActiveInHierarchy()) World::Current().AwakeAndEnable(c);
}

} // namespace Engine
