#pragma once

#include "configs/EnumNames.h"

namespace Core::Configs {

enum class BoosterType { FROST = 0, BOMB = 1, PHYSICS = 2, MAGIC = 3 };

template <> struct EnumMembers<BoosterType> {
    static constexpr std::array members = {
        std::pair{BoosterType::FROST, "FROST"},
        std::pair{BoosterType::BOMB, "BOMB"},
        std::pair{BoosterType::PHYSICS, "PHYSICS"},
        std::pair{BoosterType::MAGIC, "MAGIC"},
    };
};

} // namespace Core::Configs
