#pragma once

#include "configs/EnumNames.h"
#include "economy/LevelsProgressController.h"

#include "engine/Sprite.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Core::Configs {
template <> struct EnumMembers<Core::Game::LevelsProgressController::LevelState> {
    using LevelState = Core::Game::LevelsProgressController::LevelState;
    static constexpr EnumMember<LevelState> members[] = {
        {LevelState::LOCKED, "LOCKED"}, {LevelState::READY, "READY"}, {LevelState::COMPLETED, "COMPLETED"}};
};
} // namespace Core::Configs

namespace TD::Game::Map {

/// The picture a selector part shows for each level state, authored with the map.
class ViewSettings final {
public:
    using LevelState = Core::Game::LevelsProgressController::LevelState;

    ViewSettings() = default;
    ViewSettings(std::initializer_list<std::pair<LevelState, Engine::Sprite>> entries) : entries_(entries) {}

    /// The picture of `state`; throws `missMessage` with "{0}" replaced by the state's name when none is set.
    const Engine::Sprite& Get(LevelState state, std::string_view missMessage) const;

private:
    std::vector<std::pair<LevelState, Engine::Sprite>> entries_;
};

} // namespace TD::Game::Map
