#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;
class Component;

/// Position, scale and rotation about z of an object, relative to its parent, and the ordered
/// list of its children (which it owns). World values are cached and recomputed on the first read after
/// a change of this transform or of a parent, so moving an object costs the same whatever hangs below it.
class Transform final {
public:
    /// How many depths keep counts of changes of their own; deeper ones share the last.
    static constexpr uint32_t TrackedDepths = 16;

    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform belongs to.
    GameObject& GetGameObject() const { return owner_; }

    /// The parent, or nullptr for a scene root (or a detached object).
    Transform* GetParent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: to the root of its scene), keeping its world
    /// position, scale and rotation when `worldPositionStays` is set.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Number of direct children.
    size_t ChildCount() const { return children_.size(); }
    /// The child at `index` in sibling order.
    Transform& GetChild(size_t index) const;
    /// The first direct child with that name, or nullptr.
    Transform* Find(std::string_view name) const;
    /// Position among the siblings (or among the scene roots).
    int GetSiblingIndex() const;
    /// Moves this object to `index` among its siblings (clamped).
    void SetSiblingIndex(int index);
    /// Moves this object behind all its siblings.
    void SetAsLastSibling();
    /// Moves this object before all its siblings.
    void SetAsFirstSibling();
    /// Whether `ancestor` is this transform or one of its parents.
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    /// Local rotation about z, degrees counter-clockwise.
    float GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);

    /// World position, scale and rotation together.
    struct WorldPose {
        Vector3 position;
        Vector3 scale{1, 1, 1};
        float rotation = 0;
    };
    /// The world pose in one look-up, for callers that need more than one of its parts.
    const WorldPose& GetWorldPose() const { return WorldValues(); }

    /// World position.
    Vector3 GetPosition() const { return WorldValues().position; }
    void SetPosition(Vector3 p);
    /// World scale (componentwise product of the chain).
    Vector3 GetLossyScale() const { return WorldValues().scale; }
    /// World rotation about z, degrees.
    float GetRotation() const { return WorldValues().rotation; }
    void SetRotation(float degrees);

    /// A local point of this transform in world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// A world point in this transform's local space.
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    friend class GameObject;
    friend class World;
    friend class Component;

    // A local change (or a new parent): the world values of this subtree are stale, and the components
    // that asked for notices on it or below hear of it.
    void Changed();
    void Notify();
    // Counts components that want notices, here and in every parent.
    void AddListeners(int count);
    // A component of this object starts or stops wanting notices.
    void AddListener(Component& listener);
    void RemoveListener(Component& listener);
    // Places this object and everything below it at their depth and in their tree under the new parent.
    void ResetDepth();
    // Current world values: inline while this transform and its parents are unchanged since the last read.
    const WorldPose& WorldValues() const {
        if (checkedAt_ == ChangesAbove() && changedAt_ <= computedAt_) return world_;
        return Refresh();
    }
    const WorldPose& Refresh() const;
    uint64_t ChangesAbove() const { return tree_[depth_ < TrackedDepths ? depth_ : TrackedDepths - 1]; }
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_;
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    mutable WorldPose world_;
    // Moments on the process-wide count of transform changes: of the last local change and of the last
    // recomputation of the world values.
    uint64_t changedAt_ = 1;
    mutable uint64_t computedAt_ = 0;
    // The count of changes above this depth when the parents were last found unchanged: while it holds,
    // a read needs no look at the parents.
    mutable uint64_t checkedAt_ = UINT64_MAX;
    uint32_t depth_ = 0;
    uint64_t* tree_;                    // the change counts of its tree, above each depth, held by the root
    bool ownsTree_ = true;              // a root
    int listeners_ = 0;                 // components wanting notices on this object and below
    int ownListeners_ = 0;              // of them on this object
    Component* soleListener_ = nullptr; // the one, when there is one: no walk over the components
};

} // namespace Engine
