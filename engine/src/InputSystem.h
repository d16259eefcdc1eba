#pragma once

#include "engine/Input.h"

#include <vector>

namespace Engine {

/// The input state of one world: events queue up between ticks and are applied at step 1.
class InputSystem final {
public:
    enum class PointerEvent { Down, Move, Up };

    void QueuePointer(PointerEvent kind, Vector2 screen);
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 screen);
    /// Step 1 of a tick.
    void Sample();

    bool pressed = false;
    bool released = false;
    bool held = false;
    Vector2 position;
    std::vector<Touch> touches;
    bool touchSupported = false;

private:
    struct Queued {
        bool isTouch;
        PointerEvent pointer;
        Touch touch;
    };
    std::vector<Queued> queue_;
};

} // namespace Engine
