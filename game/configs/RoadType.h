/*
 * Defines the road kinds from one list of name and number pairs, which is handed first to the enum
 * and then to `PATHKEEP_ENUM_MEMBERS`, so the two can't drift apart. Levels carry a `RoadType`,
 * and `LevelsConfig` uses the same value as the key for finding a road template. A new kind thus
 * needs a pair here and, before a level can use it, a template entry in the config's
 * `roadPrefabsDict`.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

// X stands for a macro supplied by the user of the list and applied to each pair. The number is
// one less than the one in the name: VAR1 is 0, VAR7 is 6 and VAR40 is 39. As the numbers are
// written out, moving a row doesn't change its value. Each row but the last must end in a
// backslash, or the list stops there; a line comment inside the list would swallow the rows joined
// after it.
#define ROAD_TYPE_MEMBERS(X)                                                                                 \
    X(VAR1, 0)                                                                                               \
    X(VAR2, 1)                                                                                               \
    X(VAR3, 2)                                                                                               \
    X(VAR4, 3)                                                                                               \
    X(VAR5, 4)                                                                                               \
    X(VAR6, 5)                                                                                               \
    X(VAR7, 6)                                                                                               \
    X(VAR8, 7)                                                                                               \
    X(VAR9, 8)                                                                                               \
    X(VAR10, 9)                                                                                              \
    X(VAR11, 10)                                                                                             \
    X(VAR12, 11)                                                                                             \
    X(VAR13, 12)                                                                                             \
    X(VAR14, 13)                                                                                             \
    X(VAR15, 14)                                                                                             \
    X(VAR16, 15)                                                                                             \
    X(VAR17, 16)                                                                                             \
    X(VAR18, 17)                                                                                             \
    X(VAR19, 18)                                                                                             \
    X(VAR20, 19)                                                                                             \
    X(VAR21, 20)                                                                                             \
    X(VAR22, 21)                                                                                             \
    X(VAR23, 22)                                                                                             \
    X(VAR24, 23)                                                                                             \
    X(VAR25, 24)                                                                                             \
    X(VAR26, 25)                                                                                             \
    X(VAR27, 26)                                                                                             \
    X(VAR28, 27)                                                                                             \
    X(VAR29, 28)                                                                                             \
    X(VAR30, 29)                                                                                             \
    X(VAR31, 30)                                                                                             \
    X(VAR32, 31)                                                                                             \
    X(VAR33, 32)                                                                                             \
    X(VAR34, 33)                                                                                             \
    X(VAR35, 34)                                                                                             \
    X(VAR36, 35)                                                                                             \
    X(VAR37, 36)                                                                                             \
    X(VAR38, 37)                                                                                             \
    X(VAR39, 38)                                                                                             \
    X(VAR40, 39)

// `PATHKEEP_ENUMERATOR` is passed by name, without parentheses, so it is expanded only when the
// list applies it to a pair. With `int` fixed as the underlying type, a cast can produce a value
// such as 40 that has no enumerator.
enum class RoadType : int { ROAD_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

// Has to come after the enum it names and before the `#undef`, because the list is expanded where
// it is used and not where it is defined. Removing the list afterwards keeps its name from
// reaching the files that include this header.
PATHKEEP_ENUM_MEMBERS(RoadType, ROAD_TYPE_MEMBERS)
#undef ROAD_TYPE_MEMBERS

} // namespace Core::Configs
