#pragma once

#include "engine/Component.h"

namespace TD::Game::UI {

/// Shrinks a fixed-size panel (a window) as much as it takes to lie wholly on the screen canvas, `margin`
/// reference pixels in from its edges, whatever the screen's shape; it never grows past its own size.
class FitInCanvas final : public Engine::Component {
public:
    float margin = 24;

protected:
    void LateUpdate() override;
};

} // namespace TD::Game::UI
