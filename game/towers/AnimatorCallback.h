#pragma once

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace TD::Game {

/// Relays the start and release moments of an attack animation, placed on its frames as the events
/// "SetTriggerStart" and "SetTriggerComplete", to whoever listens.
class AnimatorCallback final : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    using Listeners = std::vector<std::pair<const void*, std::function<void()>>>;

    void SetTriggerStart() { Invoke(StartCallback); }
    void SetTriggerComplete() { Invoke(CompleteCallback); }
    /// Drops every listener that `owner` added to either list.
    void RemoveListeners(const void* owner);
    void OnAnimationEvent(std::string_view name) override;

    Listeners CompleteCallback;
    Listeners StartCallback;

private:
    static void Invoke(const Listeners& listeners);
};

} // namespace TD::Game
