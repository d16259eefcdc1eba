#pragma once

#include "engine/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are in screen pixels, origin at the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

/// One piece of input as it was fed, before the tick that samples it: what a recorder writes down.
struct FedInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Touch, KeyDown, KeyUp, TouchSupported, Scroll };
    Kind kind = Kind::PointerMove;
    Vector2 position;                     // pointer and touch kinds; the notches turned for Scroll
    int fingerId = 0;                     // Touch
    TouchPhase phase = TouchPhase::Began; // Touch
    std::string key;                      // KeyDown, KeyUp
    bool supported = false;               // TouchSupported
};

/// Pointer, touch and key state of the current tick, sampled at the start of the tick from what the
/// device backend (or a test, or a script) fed in since the previous one.
class Input final {
public:
    /// The primary pointer (mouse button 0, or the first touch) went down during this tick.
    static bool GetMouseButtonDown(int button);
    /// The primary pointer went up during this tick.
    static bool GetMouseButtonUp(int button);
    /// The primary pointer is held down.
    static bool GetMouseButton(int button);
    /// The primary pointer's position in screen pixels (origin bottom left).
    static Vector2 MousePosition();
    /// Fingers on the screen this tick.
    static int TouchCount();
    /// The touch at `index` (0..TouchCount-1).
    static Touch GetTouch(int index);
    /// Whether the device has a touch screen.
    static bool TouchSupported();
    /// The key went down during this tick. Keys are named as SDL names them ("Space", "Escape", "P").
    static bool GetKeyDown(std::string_view key);
    /// The key went up during this tick.
    static bool GetKeyUp(std::string_view key);
    /// The key is held down.
    static bool GetKey(std::string_view key);
    /// Notches the mouse wheel turned during this tick: y away from the user positive, x to the right.
    static Vector2 MouseScrollDelta();

    /// Feeding: the primary pointer pressed, moved, released at a screen position.
    static void FeedPointerDown(Vector2 screen);
    static void FeedPointerMove(Vector2 screen);
    static void FeedPointerUp(Vector2 screen);
    /// Feeding: a touch event (Began, Moved, Ended or Canceled) of one finger.
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 screen);
    /// Feeding: a key pressed or released, by its SDL name.
    static void FeedKeyDown(std::string_view key);
    static void FeedKeyUp(std::string_view key);
    /// Feeding: the mouse wheel turned by `notches`.
    static void FeedScroll(Vector2 notches);
    /// Feeding: whether the device reports touch support (applies at once).
    static void SetTouchSupported(bool supported);

    using FeedListener = std::function<void(const FedInput&)>;
    /// Calls `listener` with every piece of input fed from now on, in order (one listener; an empty
    /// function removes it).
    static void SetFeedListener(FeedListener listener);
};

} // namespace Engine
