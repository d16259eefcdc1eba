#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class AttackType : int {
    NONE = 0,
    BOMB = 1,
    NATURE = 2,
    PHYSICAL = 4,
    FROST = 5,
};

template <> struct EnumMembers<AttackType> {
    static constexpr const char* typeName = "AttackType";
    static constexpr EnumMember<AttackType> members[] = {
        {AttackType::NONE, "NONE"},         {AttackType::BOMB, "BOMB"},   {AttackType::NATURE, "NATURE"},
        {AttackType::PHYSICAL, "PHYSICAL"}, {AttackType::FROST, "FROST"},
    };
};

} // namespace Core::Configs
