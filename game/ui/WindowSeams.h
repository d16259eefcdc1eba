#pragma once

#include "configs/BoosterType.h"

#include "engine/Button.h"

#include <map>

// What the game windows need from controls and controllers still being built, in one place, so that
// switching to them touches only this header and its source.
namespace TD::Game::UI::Seams {

/// The windows' buttons: a press runs the listeners in the order they were added (later the interface
/// button that also plays the tap sound).
using UIButton = Engine::Button;

/// `BoostersController.selectedBoosters`: per booster type, whether it is bought and not yet used.
std::map<Core::Configs::BoosterType, bool>& SelectedBoosters();

} // namespace TD::Game::UI::Seams
