/*
 * Builds the configured enemy and road templates once to prove that they work, then checks the
 * waves against them. Enemies come first, then levels, and the first problem found ends the check
 * with an exception. The helpers report a problem without knowing its place; each caller adds the
 * field path on the way out, and Run adds the config file.
 */
#include "start/TemplateCheck.h"

#include "configs/ConfigJson.h"
#include "enemies/Enemy.h"
#include "level/EnemySpawnPoint.h"
#include "level/Road.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace TD::Game {
namespace {

using Core::Configs::ConfigFieldError;
using Core::Configs::ConfigJson;

std::string Index(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// The template built and its component T, or a ConfigFieldError saying what is wrong with it.
template <class T> std::unique_ptr<Engine::GameObject> Built(const std::string& name, const char* kind) {
    std::unique_ptr<Engine::GameObject> root;
    try {
        root = Engine::Templates::Build(name);
    } catch (const std::exception& e) {
        // Whatever the build throws becomes a ConfigFieldError with an empty field, which the
        // callers fill in.
        throw ConfigFieldError("", std::string(kind) + " " + name + ": " + e.what());
    }
    if (!root->GetComponent<T>())
        throw ConfigFieldError("", std::string(kind) + " " + name + " has no " + kind);
    // The caller owns the built object, which is destroyed as soon as the caller lets go of it.
    return root;
}

void CheckEnemies(const Core::Configs::EnemysConfig& enemies) {
    const auto& entries = enemies.EnemysDict().Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        try {
            // The result is dropped at once; a build that does not throw is all that is asked
            // here.
            Built<Enemy>(entries[i].value.Prefab(), "enemy");
        } catch (const ConfigFieldError& error) {
            // The path is put together from the inside out: for entry 3, `prefab`, then `value`,
            // then `enemysDict[3]`.
            throw error.Within("prefab").Within("value").Within(Index("enemysDict", i));
        }
    }
}

void CheckLevels(const Core::Configs::LevelsConfig& levels, const Core::Configs::EnemysConfig& enemies) {
    // Maps a road type to its number of spawn points, so levels sharing a road reuse the count
    // from its first build.
    std::map<Core::Configs::RoadType, size_t> spawnPoints; // each road is built once
    const auto& list = levels.LevelsList();
    for (size_t l = 0; l < list.size(); ++l) {
        const std::string level = Index("levelsList", l);
        const auto roadType = list[l].RoadType();
        try {
            if (!spawnPoints.contains(roadType)) {
                const std::string& road = levels.GetRoadByType(roadType);
                const auto built = Built<Road>(road, "road");
                // Just the count outlives this block; the built road is destroyed at its end.
                spawnPoints[roadType] = built->GetComponentsInChildren<EnemySpawnPoint>().size();
                if (spawnPoints[roadType] == 0)
                    throw ConfigFieldError("", "road " + road + " has no spawn point");
            }
        } catch (const std::runtime_error& error) {
            // A missing road, a failed build and a road without spawn points are all reported
            // under the level's `roadType` field.
            throw ConfigFieldError(level + ".roadType", error.what());
        }
        const auto& waves = list[l].WavesInfo();
        for (size_t w = 0; w < waves.size(); ++w) {
            const auto& groups = waves[w].WavesInfo();
            for (size_t g = 0; g < groups.size(); ++g) {
                const std::string group = level + "." + Index("wavesInfo", w) + "." + Index("wavesInfo", g);
                try {
                    // Called for its exception on an unknown enemy kind; the returned info is not
                    // used.
                    enemies.GetEnemyInfoByType(groups[g].EnemyType());
                } catch (const std::runtime_error& error) {
                    throw ConfigFieldError(group + ".enemyType", error.what());
                }
                // Valid indices run from 0 to the count less one, so 2 spawn points allow 0 and 1.
                // A negative index becomes huge in the cast and is rejected by the same test.
                if (static_cast<size_t>(groups[g].RoadIndex()) >= spawnPoints[roadType])
                    throw ConfigFieldError(group + ".roadIndex",
                                           "road " + levels.GetRoadByType(roadType) + " has " +
                                               std::to_string(spawnPoints[roadType]) + " spawn points, no " +
                                               std::to_string(groups[g].RoadIndex()));
            }
        }
    }
}

} // namespace

void TemplateCheck::Run(const Core::Configs::ConfigHolder& config) {
    try {
        CheckEnemies(config.EnemysConfig());
    } catch (const ConfigFieldError& error) {
        throw ConfigJson::AssetError(config.PathOf("enemysConfig"), error);
    }
    // A separate try, so that a wave naming an unknown enemy kind is blamed on the levels file,
    // not on the enemies file.
    try {
        CheckLevels(config.LevelsConfig(), config.EnemysConfig());
    } catch (const ConfigFieldError& error) {
        throw ConfigJson::AssetError(config.PathOf("levelsConfig"), error);
    }
}

} // namespace TD::Game
