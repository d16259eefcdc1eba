/*
 * Defines the enemy kinds from a single list macro that is expanded twice, first into the
 * enumeration and then into its table of names. Code compares the numeric values, while ConfigJson
 * accepts only the names, matched exactly, so the spelling of an entry is part of the data format:
 * VAR5_DESERT_ONLY_PHISICS and VAR1_SNOWY_BONB_RESIST have to be written that way in the configs
 * too. The list macro is undefined at the end, so both expansions must stay above that point.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// Values are fixed by saved and authored data: VAR3_SNOWY is 41 and no member is 31.
#define ENEMY_TYPE_MEMBERS(X)                                                                                \
    X(VAR1, 0)                                                                                               \
    X(VAR2, 1)                                                                                               \
    X(VAR3, 2)                                                                                               \
    X(VAR4, 3)                                                                                               \
    X(VAR5, 4)                                                                                               \
    X(VAR1_BOMB_RESIST, 5)                                                                                   \
    X(VAR2_EASY, 6)                                                                                          \
    X(COW, 7)                                                                                                \
    X(VAR6_ONLY_PHYSICS, 8)                                                                                  \
    X(VAR7_ARMORED, 9)                                                                                       \
    X(VAR8_ONLY_NATURE, 10)                                                                                  \
    X(VAR9_SPEEDLY, 11)                                                                                      \
    X(VAR10_ONLY_NATURE_SPEEDLY, 12)                                                                         \
    X(VAR9_BOSS, 13)                                                                                         \
    X(VAR1_DESERT_ONLY_PHYSICS, 14)                                                                          \
    X(VAR2_DESERT_ONLY_NATURE_SPEEDLY, 15)                                                                   \
    X(VAR3_DESERT_PHYSICS_RESIST, 16)                                                                        \
    X(VAR4_DESERT, 17)                                                                                       \
    X(VAR5_DESERT_ONLY_PHISICS, 18)                                                                          \
    X(VAR6_DESERT_HARD, 19)                                                                                  \
    X(VAR7_DESERT_ONLY_PHYSICS, 20)                                                                          \
    X(VAR8_DESERT, 21)                                                                                       \
    X(VAR9_DESERT, 22)                                                                                       \
    X(VAR10_DESERT, 23)                                                                                      \
    X(VAR1_DESERT, 24)                                                                                       \
    X(VAR2_DESERT_BOMB_RESIST, 25)                                                                           \
    X(VAR2_DESERT_PHYSICS_RESIST, 26)                                                                        \
    X(VAR1_DESERT_ONLY_NATURE, 27)                                                                           \
    X(VAR1_DESERT_ONLY_BOMB, 28)                                                                             \
    X(VAR1_SNOWY, 29)                                                                                        \
    X(VAR2_SNOWY, 30)                                                                                        \
    X(VAR3_SNOWY, 41)                                                                                        \
    X(VAR4_SNOWY, 32)                                                                                        \
    X(VAR5_SNOWY, 33)                                                                                        \
    X(VAR6_SNOWY, 34)                                                                                        \
    X(VAR7_SNOWY, 35)                                                                                        \
    X(VAR8_SNOWY, 36)                                                                                        \
    X(VAR9_SNOWY, 37)                                                                                        \
    X(VAR10_SNOWY, 38)                                                                                       \
    X(VAR1_SNOWY_BONB_RESIST, 39)                                                                            \
    X(VAR10_SNOWY_VERY_HARD, 40)                                                                             \
    X(VAR3_SNOWY_ONLY_NATURE, 42)                                                                            \
    X(VAR3_SNOWY_ONLY_FROST, 43)                                                                             \
    X(VAR1_DEATH, 44)                                                                                        \
    X(VAR2_DEATH, 45)                                                                                        \
    X(VAR3_DEATH, 46)                                                                                        \
    X(VAR4_DEATH, 47)                                                                                        \
    X(VAR5_DEATH, 48)                                                                                        \
    X(VAR6_DEATH, 49)                                                                                        \
    X(VAR7_DEATH, 50)                                                                                        \
    X(VAR8_DEATH, 51)                                                                                        \
    X(VAR9_DEATH, 52)                                                                                        \
    X(VAR10_DEATH, 53)

// Each entry becomes an enumerator with an explicit value, so X(COW, 7) turns into "COW = 7," and
// moving entries around changes no number. Values are not positions in the list: up to 30 the two
// agree, but the entry at position 31 is VAR3_SNOWY with 41, and the one at position 41 is
// VAR3_SNOWY_ONLY_NATURE with 42. Look a member up by its value instead of indexing the table with
// it. A new kind needs a number not yet used, because the compiler rejects a repeated name but
// accepts a repeated value.
enum class EnemyType : int { ENEMY_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

// Specialises EnumMembers for this type, with entries such as {Enum::COW, "COW"} and the type name
// "EnemyType" that parse errors quote. It needs the enumerators declared above and has to stay in
// this namespace, where the primary template lives. ParseEnum scans the table from the start and
// returns nothing for an unknown name. For a number without a member, such as 31, EnumName throws
// while WithMemberName prints the number itself. If two entries shared a value, EnumName would
// report the first and WithMemberName the last.
PATHKEEP_ENUM_MEMBERS(EnemyType, ENEMY_TYPE_MEMBERS)
#undef ENEMY_TYPE_MEMBERS

} // namespace Core::Configs
