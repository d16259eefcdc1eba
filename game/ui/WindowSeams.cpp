/*
 * Holds one set of booster flags for the whole program, handed out by reference so that callers
 * read and change the same entries.
 */
#include "ui/WindowSeams.h"

namespace TD::Game::UI::Seams {

std::map<Core::Configs::BoosterType, bool>& SelectedBoosters() {
    using Core::Configs::BoosterType;
    // Built on the first call with the four listed types present and false; later calls return the
    // same map with its changes.
    static std::map<BoosterType, bool> selected{{BoosterType::BOMB, false},
                                                {BoosterType::FROST, false},
                                                {BoosterType::MAGIC, false},
                                                {BoosterType::PHYSICS, false}};
    return selected;
}

} // namespace TD::Game::UI::Seams
