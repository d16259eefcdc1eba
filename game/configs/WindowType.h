/*
 * Declares the window kinds from one macro list, used for the enumerators and again for
 * PATHKEEP_ENUM_MEMBERS.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// The first name is in lower case, unlike the others, and WindowsConfig starts each WindowSettings
// with it, so a rename has to reach there too.
#define WINDOW_TYPE_MEMBERS(X)                                                                               \
    X(none, 0)                                                                                               \
    X(SETTINGS, 1)                                                                                           \
    X(WIN_WINDOW, 2)                                                                                         \
    X(LOSE_WINDOW, 3)                                                                                        \
    X(START_LEVEL_WINDOW, 4)                                                                                 \
    X(PAUSE_WINDOW, 5)

enum class WindowType : int { WINDOW_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

PATHKEEP_ENUM_MEMBERS(WindowType, WINDOW_TYPE_MEMBERS)
#undef WINDOW_TYPE_MEMBERS

} // namespace Core::Configs
