#pragma once

#include <string>
#include <vector>

namespace Core::Configs {

/// The levels in game order.
class LevelsConfig final {
public:
    explicit LevelsConfig(std::vector<std::string> levelIds) : levelIds(std::move(levelIds)) {}
    const std::vector<std::string>& GetLevelsIds() const { return levelIds; }
    /// The level number: the id read as a decimal integer, plus one.
    static int GetLevelIndexByLevelId(const std::string& levelId);

private:
    std::vector<std::string> levelIds;
};

} // namespace Core::Configs
