#pragma once

namespace TD::Game::UI {

/// Offers the current level again through its start-level window, without a close button.
void RestartLevel();

} // namespace TD::Game::UI
