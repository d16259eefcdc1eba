#pragma once

#include "engine/Input.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The input state of one world: events queue up between ticks and are applied at step 1.
class InputSystem final {
public:
    enum class PointerEvent { Down, Move, Up };

    void QueuePointer(PointerEvent kind, Vector2 screen);
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 screen);
    void QueueKey(std::string_view name, bool pressed);
    /// Step 1 of a tick.
    void Sample();

    bool pressed = false;
    bool released = false;
    bool held = false;
    Vector2 position;
    std::vector<Touch> touches;
    bool touchSupported = false;
    std::vector<std::string> keysDown, keysUp, keysHeld;

private:
    struct Queued {
        bool isTouch;
        PointerEvent pointer;
        Touch touch;
    };
    std::vector<Queued> queue_;
    std::vector<std::pair<std::string, bool>> keyQueue_; // a key's name, and whether it went down
};

} // namespace Engine
