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

    int32_t layer = 0;

protected:
    virtual void OnClick() = 0;
};

} // namespace TD::Game
