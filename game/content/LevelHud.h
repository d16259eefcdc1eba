#pragma once

#include "engine/Button.h"
#include "engine/Transform.h"

namespace TD::Game::Content {

/// The HUD's buttons that keys press too.
struct LevelHudButtons {
    Engine::Button* startWave = nullptr;
    Engine::Button* speedUp = nullptr;
    Engine::Button* pause = nullptr;
};

/// Fills the level's screen canvas with the HUD: the values along the top left, the game's buttons in the
/// top right corner, clear of every road.
LevelHudButtons BuildLevelHud(Engine::Transform& canvas);

} // namespace TD::Game::Content
