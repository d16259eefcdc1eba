#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class SceneType { LOADING = 0, MAP = 1, GAME = 2, ENTRY_POINT = 3 };

template <> struct EnumMembers<SceneType> {
    static constexpr std::array members = {
        std::pair{SceneType::LOADING, "LOADING"},
        std::pair{SceneType::MAP, "MAP"},
        std::pair{SceneType::GAME, "GAME"},
        std::pair{SceneType::ENTRY_POINT, "ENTRY_POINT"},
    };
};

} // namespace Core::Configs
