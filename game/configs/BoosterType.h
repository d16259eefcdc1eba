#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class BoosterType : int {
    FROST = 0,
    BOMB = 1,
    PHYSICS = 2,
    MAGIC = 3,
};

template <> struct EnumMembers<BoosterType> {
    static constexpr const char* typeName = "BoosterType";
    static constexpr EnumMember<BoosterType> members[] = {
        {BoosterType::FROST, "FROST"},
        {BoosterType::BOMB, "BOMB"},
        {BoosterType::PHYSICS, "PHYSICS"},
        {BoosterType::MAGIC, "MAGIC"},
    };
};

} // namespace Core::Configs
