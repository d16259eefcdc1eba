#include "configs/LevelsConfig.h"

#include <charconv>
#include <stdexcept>

namespace Core::Configs {

int LevelsConfig::GetLevelIndexByLevelId(const std::string& levelId) {
    int value = 0;
    auto [end, ec] = std::from_chars(levelId.data(), levelId.data() + levelId.size(), value);
    if (levelId.empty() || ec != std::errc() || end != levelId.data() + levelId.size())
        throw std::runtime_error("cant parse level id string " + levelId + " to int");
    return value + 1;
}

} // namespace Core::Configs
