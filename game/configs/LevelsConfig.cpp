/*
 * Loads the levels with their waves and road templates, and answers lookups by id, number and road
 * type. The level list holds the data; an id-to-position map and a list of ids are derived from it
 * on first use and then kept, even through a const object. Reading doesn't reset those caches, so
 * fill a config before its first lookup. Converting between ids and level numbers is pure
 * arithmetic and never consults the list.
 */
#include "configs/LevelsConfig.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace Core::Configs {

void LevelsConfig::TryFillLevelsDict() const {
    if (levelsDict) return;
    // Filled locally and stored only when complete, so a duplicate id leaves the cache unset and
    // the next lookup throws again. It holds positions rather than pointers, so the map of a
    // copied config still fits the copy's own list.
    std::unordered_map<std::string, size_t> dict;
    for (size_t i = 0; i < levelsList.size(); ++i) {
        if (!dict.emplace(levelsList[i].Id(), i).second)
            throw std::runtime_error("level id " + levelsList[i].Id() + " is listed twice");
    }
    levelsDict = std::move(dict);
}

const std::vector<std::string>& LevelsConfig::GetLevelsIds() const {
    if (!levelIds) {
        // Called for its duplicate check; the ids themselves are taken from the list, because an
        // unordered map would lose the authored order.
        TryFillLevelsDict();
        std::vector<std::string> ids;
        ids.reserve(levelsList.size());
        for (const LevelInfo& level : levelsList)
            ids.push_back(level.Id());
        levelIds = std::move(ids);
    }
    return *levelIds;
}

const LevelsConfig::LevelInfo& LevelsConfig::GetLevelInfoById(const std::string& id) const {
    TryFillLevelsDict();
    auto found = levelsDict->find(id);
    if (found == levelsDict->end()) throw std::runtime_error("cant find levelinfo by id " + id);
    return levelsList[found->second];
}

int LevelsConfig::GetLevelIndexByLevelId(const std::string& levelId) {
    int value = 0;
    const char* end = levelId.data() + levelId.size();
    auto [stop, error] = std::from_chars(levelId.data(), end, value);
    // `from_chars` stops at the first character it can't use, so comparing `stop` with `end`
    // rejects "12a". It also accepts no leading space or plus sign, and reports a number too large
    // for `int`. "007" parses to 7 and gives level 8.
    if (levelId.empty() || error != std::errc() || stop != end)
        throw std::runtime_error("cant parse level id string " + levelId + " to int");
    return value + 1;
}

std::string LevelsConfig::GetLevelIdByLevelIndex(int levelIndex) {
    char id[16];
    // Three digits is a minimum width, not a limit: level 8 gives "007" and level 1001 gives
    // "1000". The buffer has room for the longest 32-bit integer.
    std::snprintf(id, sizeof id, "%03d", levelIndex - 1);
    return id;
}

const std::string& LevelsConfig::GetRoadByType(Configs::RoadType roadType) const {
    return roadPrefabsDict.Get(roadType, "cant find road by id {0}");
}

void from_json(const nlohmann::json& json, LevelsConfig::WaveEnemys& group) {
    ConfigJson::ExpectFields(json, {"currencyForEnemy", "enemyType", "count", "roadIndex"});
    group.currencyForEnemy = ConfigJson::ReadAtLeast<int32_t>(json, "currencyForEnemy", 0);
    group.enemyType = ConfigJson::Read<EnemyType>(json, "enemyType");
    group.count = ConfigJson::ReadAtLeast<int32_t>(json, "count", 0);
    group.roadIndex = ConfigJson::ReadAtLeast<int32_t>(json, "roadIndex", 0);
}

void from_json(const nlohmann::json& json, LevelsConfig::WaveInfo& wave) {
    ConfigJson::ExpectFields(json, {"isQueue", "wavesInfo"});
    wave.isQueue = ConfigJson::Read<bool>(json, "isQueue");
    wave.wavesInfo = ConfigJson::Read<std::vector<LevelsConfig::WaveEnemys>>(json, "wavesInfo");
}

void from_json(const nlohmann::json& json, LevelsConfig::LevelInfo& level) {
    ConfigJson::ExpectFields(json, {"id", "startBalance", "reward", "wavesInfo", "roadType"});
    level.id = ConfigJson::Read<std::string>(json, "id");
    // 90 repeats the member's own initializer, so change both together.
    level.startBalance = ConfigJson::ReadOrAtLeast<int32_t>(json, "startBalance", 90, 0);
    level.reward = ConfigJson::Read<Core::Configs::PriceInfo>(json, "reward");
    level.wavesInfo = ConfigJson::Read<std::vector<LevelsConfig::WaveInfo>>(json, "wavesInfo");
    level.roadType = ConfigJson::Read<RoadType>(json, "roadType");
}

void from_json(const nlohmann::json& json, LevelsConfig& config) {
    ConfigJson::ExpectFields(json, {"startLevelWindowActiveOnLevel", "roadPrefabsDict", "levelsList"});
    config.startLevelWindowActiveOnLevel =
        ConfigJson::ReadOr<std::string>(json, "startLevelWindowActiveOnLevel", "003");
    config.roadPrefabsDict = ConfigJson::Read<LevelsConfig::RoadPrefabs>(json, "roadPrefabsDict");
    config.levelsList = ConfigJson::Read<std::vector<LevelsConfig::LevelInfo>>(json, "levelsList");
}

} // namespace Core::Configs
