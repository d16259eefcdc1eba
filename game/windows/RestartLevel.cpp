/*
 * Offers the loaded level again by passing its own info back to the level controller.
 */
#include "windows/RestartLevel.h"

#include "level/LevelController.h"

#include <stdexcept>

namespace TD::Game::UI {

void RestartLevel() {
    auto& level = *Core::Game::LevelController::Instance;
    // Checked first because the next line dereferences the info.
    if (!level.CurrentLevelInfo()) throw std::runtime_error("cant restart level, no level loaded");
    level.TryShowStartLevelWindow(*level.CurrentLevelInfo(), false);
}

} // namespace TD::Game::UI
