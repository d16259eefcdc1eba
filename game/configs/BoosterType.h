/*
 * Defines the booster types from one list, shared by the enum and PATHKEEP_ENUM_MEMBERS.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// FROST is 0, so a value-initialised BoosterType{} means FROST, whereas the views and buttons name
// BOMB as their starting value.
#define BOOSTER_TYPE_MEMBERS(X)                                                                              \
    X(FROST, 0)                                                                                              \
    X(BOMB, 1)                                                                                               \
    X(PHYSICS, 2)                                                                                            \
    X(MAGIC, 3)

enum class BoosterType : int { BOOSTER_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

PATHKEEP_ENUM_MEMBERS(BoosterType, BOOSTER_TYPE_MEMBERS)
#undef BOOSTER_TYPE_MEMBERS

} // namespace Core::Configs
