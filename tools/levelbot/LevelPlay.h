#pragma once

#include "Plan.h"

#include "configs/BoosterType.h"

#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LevelBot {

/// How every play of a level is set up: as `pathkeep --headless --level ID --seed N --assets DIR` would
/// run it on a fresh player's data (in memory), or on a copy of `profile` (a prefs.json of a player
/// further on, whose start-level window offers `buy`).
struct PlaySetup {
    std::string levelId;
    uint64_t seed = 0;
    std::filesystem::path assets;
    std::filesystem::path profile;
    std::vector<Core::Configs::BoosterType> buy;
};

/// What a player can see of a level before playing it.
struct LevelFacts {
    struct Tower {
        TowerType type;
        int price;
    };
    std::vector<Engine::Vector2> places; // the tower places, in the scene's order
    std::vector<double> reach;           // how much road lies within a middling tower's radius of each
    std::vector<Tower> towers;           // the kinds that can be bought here, cheapest first
    int waves = 0;
    int lives = 0;         // at the start
    int income = 0;        // the start coins and every kill's coins
    int64_t tickLimit = 0; // a play that lasts longer has stalled

    /// The places from the one most road passes to the one least does.
    std::vector<int> PlacesByReach() const;
    int Price(TowerType type) const;
};

/// When a play may stop early: it can no longer beat what is already known.
struct PlayLimits {
    int livesFloor = 0;   // stop once fewer lives are left
    int spentCeiling = 0; // stop once more coins than this are spent (0: no ceiling)
};

/// How one play ended, and the script that replays it.
struct PlayResult {
    enum class End { Won, Lost, Stopped, Stalled };
    End end = End::Stalled;
    int lives = 0;
    int coins = 0;      // left unspent at the end
    int spent = 0;      // on towers and upgrades
    int missedTaps = 0; // taps that did not do what the bot tapped for
    int errors = 0;     // error lines the game logged
    int boosters = 0;   // boosters dropped
    int64_t ticks = 0;
    std::vector<std::string> script; // tick-stamped input lines, ending with `quit`

    bool Won() const { return end == End::Won; }
    /// 1 to 3 for a won play, else 0.
    int Stars() const;
    /// Whether this play is better than `other`: won, more lives, longer held out when both lost every
    /// life, fewer coins spent.
    bool Beats(const PlayResult& other) const;
};

/// Starts the level once and reads what it offers.
LevelFacts ReadLevel(const PlaySetup& setup);
/// Plays the level by the plan through the taps a player makes, in a fresh game of this process.
PlayResult PlayLevel(const PlaySetup& setup, const LevelFacts& facts, const Plan& plan,
                     const PlayLimits& limits);

} // namespace LevelBot
