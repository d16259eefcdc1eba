#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class TowerType : int {
    ARCHER = 0,
    MAGIC = 1,
    BOMBS = 2,
    KNIGHTS = 3,
};

template <> struct EnumMembers<TowerType> {
    static constexpr const char* typeName = "TowerType";
    static constexpr EnumMember<TowerType> members[] = {
        {TowerType::ARCHER, "ARCHER"},
        {TowerType::MAGIC, "MAGIC"},
        {TowerType::BOMBS, "BOMBS"},
        {TowerType::KNIGHTS, "KNIGHTS"},
    };
};

} // namespace Core::Configs
