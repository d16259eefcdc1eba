#pragma once

#include <string_view>

namespace Engine {

/// Implemented by components that want the events placed on the frames of the animations
/// played by an `Animator` on the same object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    /// Called when the animation reaches a frame carrying the event `name`.
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

} // namespace Engine
