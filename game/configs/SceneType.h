#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class SceneType : int {
    LOADING = 0,
    MAP = 1,
    GAME = 2,
    ENTRY_POINT = 3,
};

template <> struct EnumMembers<SceneType> {
    static constexpr const char* typeName = "SceneType";
    static constexpr EnumMember<SceneType> members[] = {
        {SceneType::LOADING, "LOADING"},
        {SceneType::MAP, "MAP"},
        {SceneType::GAME, "GAME"},
        {SceneType::ENTRY_POINT, "ENTRY_POINT"},
    };
};

} // namespace Core::Configs
