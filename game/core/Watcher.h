#pragma once

#include "engine/Object.h"

#include <type_traits>

namespace Core::Events {

/// The owner of a subscription. A scene object or component is followed through a `Ref`, so the bus
/// can tell when it has been destroyed; any other owner (a controller) lives for the whole process.
class Watcher final {
public:
    template <class W> Watcher(W* owner) : address_(owner) {
        if constexpr (std::is_base_of_v<Engine::Object, W>) sceneObject_ = Engine::Ref<Engine::Object>(owner);
    }

    /// Whether the owner is a scene object or component.
    bool IsSceneObject() const { return sceneObject_.IsSet(); }
    /// A scene owner that has been destroyed; plain owners never are.
    bool IsDestroyed() const { return sceneObject_.IsSet() && !sceneObject_; }
    const void* Address() const { return address_; }

private:
    const void* address_;
    Engine::Ref<Engine::Object> sceneObject_;
};

} // namespace Core::Events
