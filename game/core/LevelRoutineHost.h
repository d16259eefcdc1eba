#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace Core::State {

/// The component the level's routines run on, so that they end with the level scene. The level scene's
/// starter takes the place while it lives; controllers start their level routines here without knowing
/// which scene component that is.
class LevelRoutineHost final {
public:
    /// The live host, or null outside a level.
    static Engine::Component* Get() { return host_.Get(); }
    static void Set(Engine::Component* host) { host_ = host; }
    /// Empties the place if `host` still holds it.
    static void Leave(const Engine::Component* host) {
        if (host_.Get() == host) host_.Reset();
    }

private:
    static inline Engine::Ref<Engine::Component> host_;
};

} // namespace Core::State
