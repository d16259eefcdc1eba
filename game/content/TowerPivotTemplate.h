#pragma once

#include "engine/GameObject.h"

namespace TD::Game {

/// Fills `root` as a tower place: its pad and outline, its tap area and its purchase menu.
/// Roads build one on each of their places.
void BuildTowerPivot(Engine::GameObject& root);

} // namespace TD::Game
