#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class WindowType { none = 0, SETTINGS = 1, WIN_WINDOW = 2, LOSE_WINDOW = 3, START_LEVEL_WINDOW = 4, PAUSE_WINDOW = 5 };

template <> struct EnumMembers<WindowType> {
    static constexpr std::array members = {
        std::pair{WindowType::none, "none"},
        std::pair{WindowType::SETTINGS, "SETTINGS"},
        std::pair{WindowType::WIN_WINDOW, "WIN_WINDOW"},
        std::pair{WindowType::LOSE_WINDOW, "LOSE_WINDOW"},
        std::pair{WindowType::START_LEVEL_WINDOW, "START_LEVEL_WINDOW"},
        std::pair{WindowType::PAUSE_WINDOW, "PAUSE_WINDOW"},
    };
};

} // namespace Core::Configs
