#pragma once

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace TD::Game::UI {
class HudDock;
class WavePreview;
} // namespace TD::Game::UI

namespace TD::Game::Content {

/// What the scene still connects of the HUD: the buttons that keys press too, the dock that lays the HUD
/// out around the field, and the wave preview that watches the field's menus.
struct LevelHudParts {
    Engine::Button* startWave = nullptr;
    Engine::Button* speedUp = nullptr;
    Engine::Button* pause = nullptr;
    TD::Game::UI::HudDock* dock = nullptr;
    TD::Game::UI::WavePreview* wavePreview = nullptr;
};

/// Fills the level's screen canvas with the HUD: the values, the game's buttons and the next wave's
/// preview, docked by the field's corners, clear of its road and tower places.
LevelHudParts BuildLevelHud(Engine::Transform& canvas);

} // namespace TD::Game::Content
