/*
 * Finds the picture for a level state by linear search; with duplicate entries the first wins.
 */
#include "map/ViewSettings.h"

#include <stdexcept>

namespace TD::Game::Map {

const Engine::Sprite& ViewSettings::Get(LevelState state, std::string_view missMessage) const {
    for (const auto& [key, sprite] : entries_)
        if (key == state) return sprite;
    throw std::runtime_error(Core::Configs::WithMemberName(missMessage, state));
}

} // namespace TD::Game::Map
