#pragma once

#include "CommandLine.h"

namespace App {

/// Sets up the platform services from the options, opens the game's first scene and owns the
/// frame loop until the game quits or the tick limit is reached. Returns the exit status.
int RunGame(const Options& options);

} // namespace App
