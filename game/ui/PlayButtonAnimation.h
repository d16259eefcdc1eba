#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace TD::Game::UI {

/// Makes a button pulse: its scale swells once and returns, over and over.
class PlayButtonAnimation final : public Engine::Component {
public:
    float scaleFactor = 0.3f;
    Engine::Vector3 punchScaleVector{1, 1, 1};

protected:
    void Start() override;
};

} // namespace TD::Game::UI
