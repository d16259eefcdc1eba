#pragma once

#include "core/StateController.h"

#include <string>

namespace Core::Game {

/// Tells whether content that opens on a given level is still locked for the player.
class LocksController final : public Core::State::StateController<LocksController> {
public:
    /// True when the level number of `openingOnlevel` is above the active level's.
    bool IsLocked(const std::string& openingOnlevel) const;
};

} // namespace Core::Game
