#include "engine/Input.h"

#include "InputSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {
namespace {

InputSystem& State() { return World::Current().Input(); }

int screenWidth = 1280;
int screenHeight = 720;

bool Contains(const std::vector<std::string>& keys, std::string_view name) {
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

} // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void InputSystem::QueuePointer(PointerEvent kind, Vector2 screen) {
    queue_.push_back({false, kind, {0, {}, screen}});
}

void InputSystem::QueueTouch(int fingerId, TouchPhase phase, Vector2 screen) {
    queue_.push_back({true, PointerEvent::Move, {fingerId, phase, screen}});
}

void InputSystem::QueueKey(std::string_view name, bool pressed) { keyQueue_.emplace_back(name, pressed); }

void InputSystem::Sample() {
    pressed = released = false;
    keysDown.clear();
    keysUp.clear();
    for (const auto& [name, down] : keyQueue_) {
        const auto held = std::find(keysHeld.begin(), keysHeld.end(), name);
        if (down && held == keysHeld.end()) {
            keysHeld.push_back(name);
            keysDown.push_back(name);
        } else if (!down && held != keysHeld.end()) {
            keysHeld.erase(held);
            keysUp.push_back(name);
        }
    }
    keyQueue_.clear();
    // Fingers lifted last tick are gone; the rest stand still unless an event says otherwise.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches)
        t.phase = TouchPhase::Stationary;

    for (const Queued& q : queue_) {
        if (!q.isTouch) {
            position = q.touch.position;
            if (q.pointer == PointerEvent::Down) {
                pressed = true;
                held = true;
            } else if (q.pointer == PointerEvent::Up) {
                released = true;
                held = false;
            }
            continue;
        }
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == q.touch.fingerId; });
        if (it == touches.end()) {
            if (q.touch.phase == TouchPhase::Began) touches.push_back(q.touch);
            continue;
        }
        // A finger that began this tick keeps reporting Began even if it also moved.
        TouchPhase phase = (it->phase == TouchPhase::Began && q.touch.phase == TouchPhase::Moved)
                               ? TouchPhase::Began
                               : q.touch.phase;
        *it = {q.touch.fingerId, phase, q.touch.position};
    }
    queue_.clear();
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().released; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
Vector2 Input::MousePosition() { return State().position; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
bool Input::TouchSupported() { return State().touchSupported; }

bool Input::GetKeyDown(std::string_view name) { return Contains(State().keysDown, name); }
bool Input::GetKeyUp(std::string_view name) { return Contains(State().keysUp, name); }
bool Input::GetKey(std::string_view name) { return Contains(State().keysHeld, name); }

void Input::FeedPointerDown(Vector2 screen) { State().QueuePointer(InputSystem::PointerEvent::Down, screen); }
void Input::FeedPointerMove(Vector2 screen) { State().QueuePointer(InputSystem::PointerEvent::Move, screen); }
void Input::FeedPointerUp(Vector2 screen) { State().QueuePointer(InputSystem::PointerEvent::Up, screen); }
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 screen) {
    State().QueueTouch(fingerId, phase, screen);
}
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }
void Input::FeedKey(std::string_view name, bool pressed) { State().QueueKey(name, pressed); }

} // namespace Engine
