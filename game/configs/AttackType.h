/*
 * Defines the attack types from a single list, expanded once for the enumerators and once for
 * PATHKEEP_ENUM_MEMBERS, so a member is added in one place.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// Numbers are written out and 3 is unused, so inserting a member does not renumber the others.
#define ATTACK_TYPE_MEMBERS(X)                                                                               \
    X(NONE, 0)                                                                                               \
    X(BOMB, 1)                                                                                               \
    X(NATURE, 2)                                                                                             \
    X(PHYSICAL, 4)                                                                                           \
    X(FROST, 5)

enum class AttackType : int { ATTACK_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

PATHKEEP_ENUM_MEMBERS(AttackType, ATTACK_TYPE_MEMBERS)
#undef ATTACK_TYPE_MEMBERS

} // namespace Core::Configs
