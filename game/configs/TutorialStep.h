#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class TutorialStep : int {
    NONE = 0,
    MAP_SELECT_LEVEL = 1,
    LEVEL_SELECT_TOWER_PLACE = 2,
    LEVEL_SELECT_TOWER = 3,
    LEVEL_START_WAVE = 4,
};

template <> struct EnumMembers<TutorialStep> {
    static constexpr const char* typeName = "TutorialStep";
    static constexpr EnumMember<TutorialStep> members[] = {
        {TutorialStep::NONE, "NONE"},
        {TutorialStep::MAP_SELECT_LEVEL, "MAP_SELECT_LEVEL"},
        {TutorialStep::LEVEL_SELECT_TOWER_PLACE, "LEVEL_SELECT_TOWER_PLACE"},
        {TutorialStep::LEVEL_SELECT_TOWER, "LEVEL_SELECT_TOWER"},
        {TutorialStep::LEVEL_START_WAVE, "LEVEL_START_WAVE"},
    };
};

} // namespace Core::Configs
