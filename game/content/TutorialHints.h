#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace TD::Game::Content {

/// The map's hint: an arrow over the level selector standing at `firstLevel`.
void BuildMapTutorial(Engine::Vector3 firstLevel);

/// The level's hints, each waiting for the one before: the tower place of the road cloned under `environment`
/// nearest the view's middle, the tower choice in the menu of the place tapped, and the start-wave button,
/// looked up under `canvas` by its object name "PlayPauseButton" (no start-wave hint in a level without one).
void BuildLevelTutorial(Engine::GameObject& environment, Engine::GameObject& canvas);

} // namespace TD::Game::Content
