/*
 * Turns fed input events into the per-tick state that callers poll. The feed functions build an
 * event, pass it to the listener if one is set, and queue it with the current world's input
 * system; `Sample` later applies the queue in order, and the getters read what it left. A fed
 * event is therefore not visible to the getters until the next `Sample`, except touch support,
 * which changes at once. The screen size is kept here as well, one for the whole process.
 */
#include "engine/Input.h"

#include "InputSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {
namespace {

InputSystem& State() { return World::Current().Input(); }

Input::FeedListener& Listener() {
    // One listener for the process, built on first use, whereas `State` follows whichever world is
    // current.
    static Input::FeedListener listener;
    return listener;
}

void Feed(const FedInput& input) {
    if (Listener()) Listener()(input);
    State().Queue(input);
}

FedInput At(FedInput::Kind kind, Vector2 screen) {
    FedInput fed;
    fed.kind = kind;
    fed.position = screen;
    return fed;
}

FedInput Key(FedInput::Kind kind, std::string_view key) {
    FedInput fed;
    fed.kind = kind;
    fed.key = key;
    return fed;
}

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int screenWidth = 1280;
int screenHeight = 720;

} // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    // A zero or negative size becomes 1, so callers can divide by either side.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void InputSystem::Sample() {
    // These last for one sample, while `held`, `keysHeld` and `position` carry over until an event
    // changes them.
    pressed = released = false;
    scroll = {};
    keysDown.clear();
    keysUp.clear();
    // Fingers lifted last tick are gone; the rest stand still unless an event says otherwise.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches)
        t.phase = TouchPhase::Stationary;

    for (const FedInput& q : queue_) {
        switch (q.kind) {
        case FedInput::Kind::PointerDown:
            position = q.position;
            // A press and release in one tick leave `pressed` and `released` both true and `held`
            // false, so a quick tap still shows.
            pressed = held = true;
            break;
        case FedInput::Kind::PointerMove: position = q.position; break;
        case FedInput::Kind::PointerUp:
            position = q.position;
            released = true;
            held = false;
            break;
        case FedInput::Kind::Touch: ApplyTouch(q); break;
        case FedInput::Kind::KeyDown:
            keysDown.push_back(q.key);
            // A repeated key-down counts as down again this tick, but the key is held only once.
            if (std::find(keysHeld.begin(), keysHeld.end(), q.key) == keysHeld.end())
                keysHeld.push_back(q.key);
            break;
        case FedInput::Kind::KeyUp:
            keysUp.push_back(q.key);
            std::erase(keysHeld, q.key);
            break;
        // Several scrolls in one tick add up: (0, 1) and (0, 2) read as (0, 3).
        case FedInput::Kind::Scroll: scroll = scroll + q.position; break;
        // Nothing to apply, as `SetTouchSupported` writes the flag directly and does not queue the
        // event.
        case FedInput::Kind::TouchSupported: break;
        }
    }
    queue_.clear();
}

// Folds an event into the finger's single entry. Began then Moved in one tick reads as Began at
// the new position; Began then Ended reads as Ended only, and the next `Sample` removes it.
void InputSystem::ApplyTouch(const FedInput& q) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == q.fingerId; });
    // Only Began can start a touch, so a move or end for an unknown finger is dropped.
    if (it == touches.end()) {
        if (q.phase == TouchPhase::Began) touches.push_back({q.fingerId, q.phase, q.position});
        return;
    }
    // A finger that began this tick keeps reporting Began even if it also moved.
    TouchPhase phase =
        (it->phase == TouchPhase::Began && q.phase == TouchPhase::Moved) ? TouchPhase::Began : q.phase;
    *it = {q.fingerId, phase, q.position};
}

// Pointer events carry no button, so any button other than 0 reads as false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().released; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
Vector2 Input::MousePosition() { return State().position; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
// `at` throws for an index outside 0 to `TouchCount()` - 1; a negative one becomes a huge unsigned
// value and throws too.
Touch Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
bool Input::TouchSupported() { return State().touchSupported; }

bool Input::GetKeyDown(std::string_view key) { return Contains(State().keysDown, key); }
bool Input::GetKeyUp(std::string_view key) { return Contains(State().keysUp, key); }
bool Input::GetKey(std::string_view key) { return Contains(State().keysHeld, key); }
Vector2 Input::MouseScrollDelta() { return State().scroll; }

void Input::FeedPointerDown(Vector2 screen) { Feed(At(FedInput::Kind::PointerDown, screen)); }
void Input::FeedPointerMove(Vector2 screen) { Feed(At(FedInput::Kind::PointerMove, screen)); }
void Input::FeedPointerUp(Vector2 screen) { Feed(At(FedInput::Kind::PointerUp, screen)); }
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 screen) {
    FedInput fed = At(FedInput::Kind::Touch, screen);
    fed.fingerId = fingerId;
    fed.phase = phase;
    Feed(fed);
}
void Input::FeedKeyDown(std::string_view key) { Feed(Key(FedInput::Kind::KeyDown, key)); }
void Input::FeedKeyUp(std::string_view key) { Feed(Key(FedInput::Kind::KeyUp, key)); }
void Input::FeedScroll(Vector2 notches) { Feed(At(FedInput::Kind::Scroll, notches)); }
void Input::SetTouchSupported(bool supported) {
    State().touchSupported = supported;
    FedInput fed;
    fed.kind = FedInput::Kind::TouchSupported;
    fed.supported = supported;
    if (Listener()) Listener()(fed);
}

void Input::SetFeedListener(FeedListener listener) { Listener() = std::move(listener); }

} // namespace Engine
