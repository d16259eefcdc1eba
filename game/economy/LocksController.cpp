/*
 * Compares positions in the configured level list: content opening on level 5 is locked while
 * level 4 is active and open once 5 is.
 */
#include "economy/LocksController.h"

#include "configs/ConfigHolder.h"
#include "economy/PlayerProgressController.h"

namespace Core::Game {

bool LocksController::IsLocked(const std::string& openingOnlevel) const {
    const auto& levels = Core::Configs::ConfigHolder::Instance->LevelsConfig();
    return levels.GetLevelIndexByLevelId(openingOnlevel) >
           levels.GetLevelIndexByLevelId(PlayerProgressController::Instance->ActiveLevelId());
}

} // namespace Core::Game
