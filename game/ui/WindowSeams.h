#pragma once

#include "configs/BoosterType.h"

#include <map>

// What the game windows need from the boosters still being built, in one place, so that switching to
// them touches only this header and its source.
namespace TD::Game::UI::Seams {

/// `BoostersController.selectedBoosters`: per booster type, whether it is bought and not yet used.
std::map<Core::Configs::BoosterType, bool>& SelectedBoosters();

} // namespace TD::Game::UI::Seams
