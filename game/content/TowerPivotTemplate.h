#pragma once

#include "engine/GameObject.h"

#include <string>

namespace TD::Game {

/// A tower place's pad, centred on its origin.
inline constexpr Engine::Vector2 PadSize{1.3f, 0.9f};
/// What a tower place takes of the field around its origin: its pad, and above it the tower that may stand
/// there.
inline constexpr Engine::Vector2 PlaceLow{-0.65f, -0.45f}, PlaceHigh{0.65f, 1.4f};

/// Fills `root` as a tower place: its pad (`placeArt`) and outline, its tap area and its purchase menu
/// of every tower kind of the installed tower config. Roads build one on each of their places.
void BuildTowerPivot(Engine::GameObject& root, const std::string& placeArt);

} // namespace TD::Game
