#pragma once

#include "configs/TowerType.h"

#include <string>
#include <vector>

namespace LevelBot {

using Core::Configs::TowerType;

/// One thing to do on a level, carried out with the taps a player makes.
struct Step {
    enum class Kind { Build, Upgrade, Sell };
    Kind kind = Kind::Build;
    int place = 0;                       // index into the level's tower places
    TowerType tower = TowerType::ARCHER; // what a Build buys
};

/// When the next wave is called once its button is back and nothing in the plan can be done now.
enum class WaveCall {
    WhenClear, // once no enemy is left on the field (or after a while)
    AtOnce     // at once
};

/// A way to play a level: steps done in order as soon as the coins (and, for an upgrade, the kills)
/// allow, waves called by the rule, owned boosters dropped on crowds.
struct Plan {
    std::vector<Step> steps;
    WaveCall waves = WaveCall::WhenClear;

    /// "ARCHER@3 KNIGHTS@0 up@3 sell@0, waves when clear".
    std::string Describe() const;
    /// The plan without its upgrade steps.
    Plan WithoutUpgrades() const;
};

} // namespace LevelBot
