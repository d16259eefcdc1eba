#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class WindowType : int {
    none = 0,
    SETTINGS = 1,
    WIN_WINDOW = 2,
    LOSE_WINDOW = 3,
    START_LEVEL_WINDOW = 4,
    PAUSE_WINDOW = 5,
};

template <> struct EnumMembers<WindowType> {
    static constexpr const char* typeName = "WindowType";
    static constexpr EnumMember<WindowType> members[] = {
        {WindowType::none, "none"},
        {WindowType::SETTINGS, "SETTINGS"},
        {WindowType::WIN_WINDOW, "WIN_WINDOW"},
        {WindowType::LOSE_WINDOW, "LOSE_WINDOW"},
        {WindowType::START_LEVEL_WINDOW, "START_LEVEL_WINDOW"},
        {WindowType::PAUSE_WINDOW, "PAUSE_WINDOW"},
    };
};

} // namespace Core::Configs
