#pragma once

#include "engine/Transform.h"

namespace TD::Game::Content {

/// Fills the level's screen canvas with the HUD: the values along the top left, the game's buttons in the
/// top right corner, clear of every road.
void BuildLevelHud(Engine::Transform& canvas);

} // namespace TD::Game::Content
