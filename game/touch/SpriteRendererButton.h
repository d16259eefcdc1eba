#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace TD::Game {

/// A sprite of the field that takes taps routed by `ClickFromCamera`.
class SpriteRendererButton : public Engine::Component {
public:
    /// A tap: reaches `OnClick` unless a window is open.
    void Click();
    /// Buttons of layer 1 win over every other button under the same point.
    int32_t Layer() const { return layer; }
    /// Whether the pointer is on the button: a mouse over it, or a press begun on it and still held there.
    bool IsPointed() const { return pointed; }
    /// Set by `ClickFromCamera` as the pointer comes and goes.
    void SetPointed(bool isPointed);

    int32_t layer = 0;

protected:
    virtual void OnClick() = 0;
    /// The pointer came onto the button or left it; by default its picture brightens while pointed.
    virtual void OnPointed(bool isPointed);

private:
    bool pointed = false;
};

} // namespace TD::Game
