#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
namespace Detail {
struct PooledClone;
}

/// A named, tagged node of a scene: a transform, children and components. Scenes own their
/// root objects and objects own their children and components; everyone else holds `Ref`s.
class GameObject final : public Object {
public:
    /// Makes a detached object (owned by the caller until attached). Game code normally uses
    /// `GameObject::Create` or `Instantiate`.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// Creates an object under `parent` (or at the root of the active scene) and returns it;
    /// the parent or scene owns it.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// Whether the tag equals `tag`.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own active switch.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and all its parents, and part of a loaded scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Sets the active switch; components get `Awake`/`OnEnable`/`OnDisable` as their state changes.
    void SetActive(bool active);

    /// The scene holding this object, or nullptr while detached.
    Scene* GetScene() const { return scene_; }

    /// Adds a component; if the object is active in a loaded scene it is awoken and enabled at once.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    /// Every component of type T on this object.
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    /// The first component of type T on this object or below it, in hierarchy order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchyOrDetached()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < transform_.ChildCount(); ++i)
            if (T* t = transform_.GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    /// Every component of type T on this object and below it, in hierarchy order.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first component of type T on this object or one of its parents.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->GetParent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    /// The components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Whether destruction of this object has been requested or is under way.
    bool IsDestroying() const { return destroying_; }

private:
    friend class Transform;
    friend class World;
    friend class Component;
    friend class TemplatePool;
    friend class DrawRegistry;

    void Attach(std::unique_ptr<Component> component);
    // What the world's list of drawn components holds of this object stopped holding: its drawn
    // components, its children or their order changed (or, with `rebuild`, its activity or its parent, so
    // nothing kept below it holds either). Its parents' entries change with it.
    void DrawnChanged(bool rebuild = false);
    bool ActiveInHierarchyOrDetached() const;
    // A component as T: a final class is told by its exact type, cheaper than a cast through the hierarchy.
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_polymorphic_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // Brings the cached activity of this object and everything below it up to date with the switches,
    // the parents and the scene; called wherever one of them changes.
    void RefreshActiveInHierarchy();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchyOrDetached()) return;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroying_) out.push_back(t);
        for (size_t i = 0; i < transform_.ChildCount(); ++i)
            transform_.GetChild(i).GetGameObject().CollectInChildren<T>(out, includeInactive);
    }

    // What a walk of the scenes reads of every object sits right after the object's header: the
    // switches, what is drawn, the components, then the transform with its children.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool marked_ = false;    // queued for destruction at the end of the tick
    bool released_ = false;  // queued to go back to its pool at the end of the tick
    uint8_t drawnKinds_ = 0; // what its components are drawn as, ever (see Component::DrawnKind)
    // Its entries in the world's list of drawn components: where they start from its parent's start, how
    // many, and whether they still hold (see DrawRegistry).
    enum DrawnState : uint8_t { DrawnKept, DrawnChangedHere, DrawnRebuilt };
    uint8_t drawnState_ = DrawnRebuilt;
    uint32_t drawnAt_ = 0, drawnCount_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    Detail::PooledClone* pooled_ = nullptr; // the pool's record of this clone, when it is one
};

} // namespace Engine
