/*
 * Declares the tower kinds from one macro list, expanded once into enumerators and once through
 * PATHKEEP_ENUM_MEMBERS.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// Each entry pairs a name with its number, and both expansions below take the same pairs.
#define TOWER_TYPE_MEMBERS(X)                                                                                \
    X(ARCHER, 0)                                                                                             \
    X(MAGIC, 1)                                                                                              \
    X(BOMBS, 2)                                                                                              \
    X(KNIGHTS, 3)

enum class TowerType : int { TOWER_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

PATHKEEP_ENUM_MEMBERS(TowerType, TOWER_TYPE_MEMBERS)
#undef TOWER_TYPE_MEMBERS

} // namespace Core::Configs
