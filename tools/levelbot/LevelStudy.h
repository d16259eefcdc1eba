#pragma once

#include "LevelPlay.h"
#include "Plan.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace LevelBot {

/// How hard to look at a level.
struct StudySettings {
    int searchPlays = 120; // plays the search for the best play may spend after its first tries
    int randomBuilds = 20; // random builds played to see how forgiving the level is
    bool findMaxHealth =
        false;            // also search the highest health multiplier the best play still wins with 3 stars
    uint64_t botSeed = 1; // the bot's own choices; the game's seed is the setup's
};

/// One way of playing a level and how it went.
struct Strategy {
    std::string name;
    Plan plan;
    PlayResult result;
};

/// Everything the bot found out about one level.
struct LevelReport {
    std::string levelId;
    int income = 0; // the start coins and every kill's coins
    Strategy best;
    std::vector<Strategy> naive; // cheapest everywhere, one kind only, no upgrades, waves at once
    int randomBuilds = 0;
    int randomThreeStars = 0;
    std::optional<int> cheapestThreeStars; // coins spent by the cheapest play seen that got 3 stars
    std::optional<double> maxHealth;       // when searched
    int plays = 0;
    int missedTaps = 0;
    int errors = 0; // error lines the game logged in all the plays
    double seconds = 0;
};

/// Plays the level many times: the naive strategies, a search for the best play, random builds and,
/// when asked, the health multiplier search.
LevelReport StudyLevel(const PlaySetup& setup, const StudySettings& settings,
                       const std::filesystem::path& scratch);

/// The shipped campaign's level ids, in order.
std::vector<std::string> CampaignLevels(const PlaySetup& setup);

/// An asset root under `scratch` like `assets` but with every enemy's health times `factor`.
std::filesystem::path ScaledHealthAssets(const std::filesystem::path& assets, double factor,
                                         const std::filesystem::path& scratch);

} // namespace LevelBot
