/*
 * Has its own game object destroyed as soon as it wakes.
 */
#include "hud/CheatPanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace TD::Game::UI {

void CheatPanel::Awake() { Engine::Destroy(&GetGameObject()); }

} // namespace TD::Game::UI
