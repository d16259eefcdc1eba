#pragma once

#include "engine/GameObject.h"

#include <string>

namespace TD::Game {

/// Fills `root` as a tower place: its pad (`placeArt`) and outline, its tap area and its purchase menu
/// of every tower kind of the installed tower config. Roads build one on each of their places.
void BuildTowerPivot(Engine::GameObject& root, const std::string& placeArt);

} // namespace TD::Game
