/*
 * Declares the scene kinds from one macro list, which feeds both the enumerators and
 * PATHKEEP_ENUM_MEMBERS, so a kind is added in one place.
 */
#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

#define SCENE_TYPE_MEMBERS(X)                                                                                \
    X(LOADING, 0)                                                                                            \
    X(MAP, 1)                                                                                                \
    X(GAME, 2)                                                                                               \
    X(ENTRY_POINT, 3)

enum class SceneType : int { SCENE_TYPE_MEMBERS(PATHKEEP_ENUMERATOR) };

// Needs the list macro still defined, hence the undef only after it.
PATHKEEP_ENUM_MEMBERS(SceneType, SCENE_TYPE_MEMBERS)
#undef SCENE_TYPE_MEMBERS

} // namespace Core::Configs
