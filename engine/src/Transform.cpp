/*
 * Keeps the tree of transforms and works out world poses on demand. A setter stores a local value
 * and calls Changed, which stamps the transform, raises counters of its tree and notifies
 * listeners at or below it, without computing a pose itself. Refresh does that later, bringing the
 * parent up to date first and recomputing only when the transform or its parent is newer.
 * SetParent moves ownership between sibling lists, so it also carries over listener counts,
 * counters, depth, scene and active state.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace Engine {
namespace {

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Lets a parent scaled to zero on an axis yield 0 there instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Counts every change of any transform, the moments of `changedAt_` and `computedAt_`.
uint64_t changes = 1;

// Per tree (a root and all below it) and depth, the changes of transforms of that tree above that depth;
// the deepest entry also counts changes at its own depth and below. A read whose parents are unchanged
// since it last looked costs one comparison, however many objects moved below it or in other trees.
// Blocks that never move, so a transform holds a pointer to its tree's; never freed, so an object
// destroyed while the process ends still finds them.
struct Trees {
    std::deque<std::array<uint64_t, Transform::TrackedDepths>> blocks;
    std::vector<uint64_t*> free;
};
Trees& trees = *new Trees;

// A recycled block keeps its old counts, so a transform that changes blocks must forget the count
// it last compared with; ResetDepth does this.
uint64_t* TakeTreeChanges() {
    if (trees.free.empty()) return trees.blocks.emplace_back().data();
    uint64_t* tree = trees.free.back();
    trees.free.pop_back();
    return tree;
}

} // namespace

Transform& Transform::GetChild(size_t index) const {
    if (index >= children_.size()) throw std::out_of_range("child index out of range on " + owner_.GetName());
    return children_[index]->transform_;
}

// Looks at direct children only and returns the first whose whole name matches, or null.
Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : children_)
        if (child->GetName() == name) return &child->transform_;
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& Transform::SiblingList() const {
    if (parent_) return parent_->children_;
    if (owner_.scene_) return owner_.scene_->roots_;
    throw std::logic_error("object '" + owner_.GetName() + "' is detached and has no siblings");
}

int Transform::GetSiblingIndex() const {
    // A detached object has no list, and SiblingList would throw for it.
    if (!parent_ && !owner_.scene_) return 0;
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    // The index is the place after the move: in A B C D, moving A to 2 erases it first and inserts
    // into B C D, giving B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    if (parent_) parent_->owner_.DrawnChanged();
    auto moving = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as its own child here, which also makes SetParent refuse to parent an object
// to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A null parent on a detached object passes this test on purpose, to reach the throw below.
    if (parent == parent_ && (parent || owner_.scene_)) return;
    if (parent && parent->IsChildOf(*this))
        throw std::logic_error("cannot parent '" + owner_.GetName() + "' under its own child");
    if (!parent_ && !owner_.scene_)
        throw std::logic_error("detached object '" + owner_.GetName() +
                               "' is attached by Instantiate, not SetParent");

    // The world pose and active state are read while the old parent is still linked; afterwards
    // they could not be recovered.
    Vector3 position = GetPosition();
    Vector3 scale = GetLossyScale();
    float rotation = GetRotation();
    bool wasActive = owner_.ActiveInHierarchy();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    if (parent_) parent_->owner_.DrawnChanged();

    const int listeners = listeners_;
    // The count leaves the old chain of parents before `parent_` changes and joins the new chain
    // after. It includes this transform, whose own count drops to zero in between, hence the local
    // copy.
    AddListeners(-listeners);
    Scene* scene = parent ? parent->owner_.scene_ : owner_.scene_;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene->roots_.push_back(std::move(self));
    AddListeners(listeners);
    ResetDepth();
    owner_.DrawnChanged(true);
    if (World* world = World::CurrentOrNull()) world->SetSceneRecursive(owner_, scene);
    owner_.RefreshActiveInHierarchy();

    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One();
        // Divides the new parent's pose out of the old world pose: a world scale of 2 under a
        // parent scale of 4 becomes 0.5, and a rotation of 90 under 30 becomes 60.
        localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)};
        localRotation_ = rotation - (parent ? parent->GetRotation() : 0.0f);
        localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
    }
    // Needed even when the local values are kept, since the same local pose means another world
    // pose under a new parent.
    Changed();

    bool isActive = owner_.ActiveInHierarchy();
    // Done last, so that activation or deactivation runs with the new parent, scene and pose in
    // place.
    if (World* world = World::CurrentOrNull(); world && wasActive != isActive) {
        if (isActive)
            world->Activate(owner_);
        else
            world->Deactivate(owner_);
    }
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Changed();
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(float degrees) {
    SetLocalRotation(degrees - (parent_ ? parent_->GetRotation() : 0.0f));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose& w = WorldValues();
    return w.position + RotateZ(Vector3::Scale(local, w.scale), w.rotation);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const WorldPose& w = WorldValues();
    // Undoes TransformPoint in reverse order: subtract the position, rotate back, then divide by
    // the scale.
    Vector3 d = RotateZ(worldPoint - w.position, -w.rotation);
    return {SafeDivide(d.x, w.scale.x), SafeDivide(d.y, w.scale.y), SafeDivide(d.z, w.scale.z)};
}

const Transform::WorldPose& Transform::Refresh() const {
    const uint64_t above = ChangesAbove();
    // The parent must be refreshed before its `computedAt_` is compared, or a change further up
    // would go unnoticed.
    const WorldPose* p = parent_ ? &parent_->WorldValues() : nullptr;
    if (changedAt_ > computedAt_ || (p && parent_->computedAt_ > computedAt_)) {
        if (p) {
            // For a parent at (10, 0) with scale 2 and rotation 90, local (1, 0) scales to (2, 0),
            // turns to (0, 2) and ends at (10, 2).
            world_.position = p->position + RotateZ(Vector3::Scale(localPosition_, p->scale), p->rotation);
            world_.scale = Vector3::Scale(p->scale, localScale_);
            world_.rotation = p->rotation + localRotation_;
        } else {
            world_ = {localPosition_, localScale_, localRotation_};
        }
        // Stamped with the current count, so any later change, here or in a parent, gets a higher
        // number.
        computedAt_ = changes;
    }
    checkedAt_ = above;
    return world_;
}

void Transform::Changed() {
    changedAt_ = ++changes;
    // A change at depth 1 raises entries 2 and up, leaving entry 1, which its siblings depend on,
    // alone. At the deepest levels only the last entry rises.
    for (uint32_t d = std::min(depth_ + 1, TrackedDepths - 1); d < TrackedDepths; ++d)
        ++tree_[d];
    // Comes after the stamps, so a listener that reads the pose gets the new one.
    if (listeners_ > 0) Notify();
}

Transform::Transform(GameObject& owner) : owner_(owner), tree_(TakeTreeChanges()) {}

Transform::~Transform() {
    if (ownsTree_) trees.free.push_back(tree_);
}

void Transform::ResetDepth() {
    if (parent_) {
        if (ownsTree_) trees.free.push_back(tree_);
        ownsTree_ = false;
        tree_ = parent_->tree_;
        depth_ = parent_->depth_ + 1;
    } else {
        if (!ownsTree_) tree_ = TakeTreeChanges();
        ownsTree_ = true;
        depth_ = 0;
    }
    // The remembered count came from another block or depth and might equal the new one by chance;
    // this value forces a fresh look.
    checkedAt_ = UINT64_MAX;
    // Children copy this transform's block and depth, so they follow once both are set.
    for (const auto& child : children_)
        child->transform_.ResetDepth();
}

void Transform::Notify() {
    if (soleListener_)
        soleListener_->OnTransformChanged();
    else if (ownListeners_ > 0)
        for (const auto& c : owner_.components_)
            if (c->transformNotices_ && !c->destroying_) c->OnTransformChanged();
    if (listeners_ == ownListeners_) return; // none below: the children are not even looked at
    for (const auto& child : children_)
        if (child->transform_.listeners_ > 0) child->transform_.Notify();
}

void Transform::AddListener(Component& listener) {
    // The shortcut holds only while there is exactly one listener; with a second, Notify scans the
    // components instead.
    soleListener_ = ++ownListeners_ == 1 ? &listener : nullptr;
    AddListeners(1);
}

void Transform::RemoveListener(Component& listener) {
    --ownListeners_;
    soleListener_ = nullptr;
    if (ownListeners_ == 1)
        for (const auto& c : owner_.components_)
            if (c.get() != &listener && c->transformNotices_ && !c->destroying_) soleListener_ = c.get();
    AddListeners(-1);
}

void Transform::AddListeners(int count) {
    // Counts here and in every parent, so `listeners_` covers the whole subtree and Notify can
    // skip branches without listeners.
    for (Transform* t = this; t; t = t->parent_)
        t->listeners_ += count;
}

} // namespace Engine
