#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <cstdint>
#include <vector>

namespace TD::Game::Map {

/// The stars under a level selector.
class LevelSelectorStars final : public Engine::Component {
public:
    /// First to last.
    std::vector<Engine::Ref<Engine::GameObject>> activeStars;

    /// Shows the stars of a won level (star `i` for `i` up to the star index); a never won level shows none.
    void Init(int32_t collectedStarsCount);
};

} // namespace TD::Game::Map
