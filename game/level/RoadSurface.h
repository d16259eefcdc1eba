#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace TD::Game {

/// The road as it is drawn, for what must keep clear of it (the HUD): its stretches in world units,
/// the parts that run on past the field's edge included.
class RoadSurface final : public Engine::Component {
public:
    struct Stretch {
        Engine::Vector3 a, b;
        float halfWidth = 0;
    };

    std::vector<Stretch> stretches;
};

} // namespace TD::Game
