#pragma once

#include "engine/Input.h"

#include <string>
#include <vector>

namespace Engine {

/// The input state of one world: events queue up between ticks and are applied at step 1.
class InputSystem final {
public:
    void Queue(const FedInput& input) { queue_.push_back(input); }
    /// Step 1 of a tick.
    void Sample();

    bool pressed = false;
    bool released = false;
    bool held = false;
    Vector2 position;
    std::vector<Touch> touches;
    bool touchSupported = false;
    std::vector<std::string> keysDown, keysUp, keysHeld;
    Vector2 scroll;

private:
    void ApplyTouch(const FedInput& input);

    std::vector<FedInput> queue_;
};

} // namespace Engine
