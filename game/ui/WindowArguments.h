#pragma once

#include "configs/LevelsConfig.h"

#include <cstdint>
#include <variant>

namespace Core::Game::UI {

/// The win window's: which of the three stars is the last one won (0 to 2).
struct WinWindowArguments final {
    int32_t starIndex = 0;
};

/// The start-level window's: the level it offers, and whether its close button leads back.
struct StartLevelWindowArguments final {
    Core::Configs::LevelsConfig::LevelInfo levelInfo;
    bool activeCloseButton = false;
};

/// What a window is shown with: nothing, or the arguments of the one window that takes them.
using WindowArguments = std::variant<std::monostate, WinWindowArguments, StartLevelWindowArguments>;

} // namespace Core::Game::UI
