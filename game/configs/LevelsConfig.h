#pragma once

#include "configs/AuthoredMap.h"
#include "configs/EnemyType.h"
#include "configs/PriceInfo.h"
#include "configs/RoadType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Configs {

/// Every level in game order, its waves and road, and the road templates.
class LevelsConfig final {
public:
    /// One group of one enemy kind.
    class WaveEnemys final {
    public:
        /// Level coins each enemy of the group is worth when killed.
        int32_t CurrencyForEnemy() const { return currencyForEnemy; }
        Core::Configs::EnemyType EnemyType() const { return enemyType; }
        int32_t Count() const { return count; }
        /// The road's spawn point the group starts from.
        int32_t RoadIndex() const { return roadIndex; }

        friend void from_json(const nlohmann::json& json, WaveEnemys& group);

    private:
        int32_t currencyForEnemy = 0;
        Core::Configs::EnemyType enemyType = Core::Configs::EnemyType::VAR1;
        int32_t count = 0;
        int32_t roadIndex = 0;
    };

    class WaveInfo final {
    public:
        /// True: the groups start one after another; false: all together.
        bool IsQueue() const { return isQueue; }
        const std::vector<WaveEnemys>& WavesInfo() const { return wavesInfo; }

        friend void from_json(const nlohmann::json& json, WaveInfo& wave);

    private:
        bool isQueue = false;
        std::vector<WaveEnemys> wavesInfo;
    };

    class LevelInfo final {
    public:
        const std::string& Id() const { return id; }
        /// Level coins at the start of the level.
        int32_t StartBalance() const { return startBalance; }
        Core::Configs::PriceInfo Reward() const { return reward; }
        const std::vector<WaveInfo>& WavesInfo() const { return wavesInfo; }
        Core::Configs::RoadType RoadType() const { return roadType; }

        friend void from_json(const nlohmann::json& json, LevelInfo& level);

    private:
        std::string id;
        int32_t startBalance = 90;
        Core::Configs::PriceInfo reward;
        std::vector<WaveInfo> wavesInfo;
        Core::Configs::RoadType roadType = Core::Configs::RoadType::VAR1;
    };

    using RoadPrefabs = AuthoredMap<Configs::RoadType, std::string>;

    /// The levels as authored, in game order.
    const std::vector<LevelInfo>& LevelsList() const { return levelsList; }
    /// The road template of each road type, as authored.
    const RoadPrefabs& RoadPrefabsDict() const { return roadPrefabsDict; }
    /// The level id from which the start-level window is shown.
    const std::string& StartLevelWindowActiveOnLevel() const { return startLevelWindowActiveOnLevel; }
    /// All level ids in authored order; throws while the list names an id twice.
    const std::vector<std::string>& GetLevelsIds() const;
    /// Throws "cant find levelinfo by id " followed by the id.
    const LevelInfo& GetLevelInfoById(const std::string& id) const;
    /// The level number: the id read as a decimal integer, plus one ("000" is level 1), authored or not;
    /// throws "cant parse level id string <id> to int".
    static int GetLevelIndexByLevelId(const std::string& levelId);
    /// The three-digit id whose level number is `levelIndex` (1 gives "000").
    static std::string GetLevelIdByLevelIndex(int levelIndex);
    /// The road template; throws "cant find road by id {0}".
    const std::string& GetRoadByType(Configs::RoadType roadType) const;

    friend void from_json(const nlohmann::json& json, LevelsConfig& config);

private:
    void TryFillLevelsDict() const;

    std::string startLevelWindowActiveOnLevel = "003";
    RoadPrefabs roadPrefabsDict;
    std::vector<LevelInfo> levelsList;
    // Caches built on first use from levelsList; neither is stored while an id is listed twice.
    mutable std::optional<std::unordered_map<std::string, size_t>> levelsDict;
    mutable std::optional<std::vector<std::string>> levelIds;
};

} // namespace Core::Configs
