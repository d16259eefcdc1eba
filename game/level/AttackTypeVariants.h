#pragma once

#include "configs/AttackType.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace TD::Game {

/// How many of a wave's coming enemies on one path are immune to each attack type, in a fixed key order.
using AttackTypeVariants = std::vector<std::pair<Core::Configs::AttackType, int32_t>>;

} // namespace TD::Game
