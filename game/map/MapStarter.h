#pragma once

#include "engine/Component.h"

namespace TD::Game::Map {

/// Announces the map with `StartMap` on the map scene's first frame.
class MapStarter final : public Engine::Component {
protected:
    void Start() override;
};

} // namespace TD::Game::Map
