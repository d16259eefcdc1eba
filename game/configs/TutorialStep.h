/*
 * Declares the tutorial steps from one macro list, used for the enumerators and again for
 * PATHKEEP_ENUM_MEMBERS.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// A new step goes into this list alone, since both uses below expand it; the list is undefined
// afterwards and does not leak to includers.
#define TUTORIAL_STEP_MEMBERS(X)                                                                             \
    X(NONE, 0)                                                                                               \
    X(MAP_SELECT_LEVEL, 1)                                                                                   \
    X(LEVEL_SELECT_TOWER_PLACE, 2)                                                                           \
    X(LEVEL_SELECT_TOWER, 3)                                                                                 \
    X(LEVEL_START_WAVE, 4)

enum class TutorialStep : int { TUTORIAL_STEP_MEMBERS(PATHKEEP_ENUMERATOR) };

PATHKEEP_ENUM_MEMBERS(TutorialStep, TUTORIAL_STEP_MEMBERS)
#undef TUTORIAL_STEP_MEMBERS

} // namespace Core::Configs
