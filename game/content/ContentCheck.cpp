/*
 * Loads the game's configs, roads and map, and gathers every problem it finds into one report
 * instead of stopping at the first. The main config names the other files; each is loaded into an
 * optional, and a check runs only when its config could be read. The checks then compare names
 * with the registered templates and scenes and with the asset files, and the configs with each
 * other. Roads are read before levels, which look up their spawn points, and levels before the
 * map, which needs the number of levels in the file. Templates and scenes must be registered
 * before the check runs, or they count as absent.
 */
#include "content/ContentCheck.h"

#include "configs/BoostersConfig.h"
#include "configs/ConfigJson.h"
#include "configs/CurrencyConfig.h"
#include "configs/EnemysConfig.h"
#include "configs/LevelLivesConfig.h"
#include "configs/LevelTowerUpgradeConfig.h"
#include "configs/LevelsConfig.h"
#include "configs/MapConfig.h"
#include "configs/RoadData.h"
#include "configs/ScenesConfig.h"
#include "configs/SoundsConfig.h"
#include "configs/TowersConfig.h"
#include "configs/WindowsConfig.h"
#include "content/TowerPivotTemplate.h"

#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

namespace TD::Game::Content {
namespace {

using namespace Core::Configs;

constexpr const char* MainConfigPath = "Configs/MainConfig";

// Builds the field paths of the report: Index("windows", 2) gives windows[2], and nested calls
// give paths such as towerSpritesUpgrades[1].value.tiers[0].
std::string Index(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Prints without trailing zeros, so a message reads 2.5 or 3, where std::to_string would give
// 2.500000 and 3.000000.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string At(const Point& point) { return "(" + Number(point.x) + ", " + Number(point.y) + ")"; }

bool AssetExists(const std::string& path) {
    try {
        return Engine::Assets::Exists(path);
    } catch (const std::invalid_argument&) {
        return false; // a path out of the asset root is no asset
    }
}

// Asks for a key without the exception that the map's Get raises for a missing one, since here an
// absent key is a finding to report and not a failure.
template <class K, class V> bool Has(const AuthoredMap<K, V>& map, K key) {
    const auto& entries = map.Entries();
    return std::any_of(entries.begin(), entries.end(), [key](const auto& entry) { return entry.key == key; });
}

// Whether the path's centre line comes into the ellipse of half-axes `reach` around `centre` (the pad is
// drawn as an ellipse; widened by the road's half width, the test asks whether road and pad overlap).
bool Enters(const std::vector<Point>& path, Point centre, Engine::Vector2 reach) {
    // Walks the path piece by piece; a path with fewer than two points has no piece and never
    // enters.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Point a = path[i], b = path[i + 1];
        // Samples each piece about every 0.05: a length of 0.52 gives 10 steps of 0.052. At least
        // one step is taken, because two equal points would otherwise divide zero by zero below.
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.05f));
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const float dx = (a.x + (b.x - a.x) * t - centre.x) / reach.x;
            const float dy = (a.y + (b.y - a.y) * t - centre.y) / reach.y;
            // Dividing by the half-axes turns the ellipse into a unit circle. The comparison is
            // strict, so a line that just touches the rim stays outside.
            if (dx * dx + dy * dy < 1) return true;
        }
    }
    return false;
}

// One pass over the content. The members hold what has been read so far, and the checks share
// them, so the order in Run matters.
class Checker final {
public:
    ContentReport Run() {
        // Comes first, since it fills the optionals tested below and the paths that the checks
        // report under.
        ReadRoot();
        if (windows) CheckWindows();
        if (scenes) CheckScenes();
        if (sounds) CheckSounds();
        if (enemies) CheckEnemies();
        if (towers) CheckTowers();
        if (boosters) CheckBoosters();
        // Needs the towers already read, for their reach, and must come before CheckLevels, which
        // takes the number of spawn points from here.
        ReadRoads();
        if (levels) CheckLevels();
        CheckMap();
        // Counts the levels that could be read, not those the file lists; the roads and enemy
        // kinds below are likewise only the readable ones.
        report.levels = levels ? levels->LevelsList().size() : 0;
        report.roads = static_cast<size_t>(std::count_if(
            roads.begin(), roads.end(), [](const auto& road) { return road.second.has_value(); }));
        report.enemyKinds = enemies ? enemies->EnemysDict().Entries().size() : 0;
        // Moves the report out of the member, so a Checker is good for one run; ContentCheck::Run
        // makes a new one each time.
        return std::move(report);
    }

private:
    void Add(const std::string& file, const std::string& field, const std::string& reason) {
        report.problems.push_back({file, field, reason});
    }

    // The asset read as a C, leaving out (and reporting) every list element that cannot be read; nothing
    // when the file as a whole cannot be.
    template <class C> std::optional<C> Load(const std::string& path) {
        // Declared outside the try block, so the errors collected before a failure are still there
        // to be reported after it.
        std::vector<ConfigFieldError> errors;
        std::optional<C> config;
        try {
            const nlohmann::json json = Engine::Assets::LoadJson(path);
            // While this object lives, errors in list elements go into the list and reading
            // carries on; an error that still escapes Parse concerns the whole config.
            ConfigJson::Collect collect(errors);
            try {
                config = ConfigJson::Parse<C>(json);
            } catch (const ConfigFieldError& error) {
                // Added after the collected ones, so the report keeps the order in which they
                // arose. The config stays empty in this case.
                errors.push_back(error);
            }
        } catch (const std::exception& error) {
            // The file could not be loaded or parsed at all, so there is no field to name.
            Add(path, "", error.what());
        }
        // A config can be returned together with problems: one unreadable level is reported here
        // while the remaining levels are still checked.
        for (const ConfigFieldError& error : errors)
            Add(path, error.Field(), error.Reason());
        return config;
    }

    template <class C>
    void Referenced(const nlohmann::json& root, const char* field, std::optional<C>& config) {
        // Keeps a path that is absent apart from one of the wrong type: the first is reported as
        // missing, the second with the reader's own reason.
        std::optional<std::string> path;
        try {
            path = ConfigJson::ReadOr<std::optional<std::string>>(root, field, std::nullopt);
        } catch (const ConfigFieldError& error) {
            Add(MainConfigPath, error.Field(), error.Reason());
            return;
        }
        if (!path) {
            Add(MainConfigPath, field, "is missing");
            return;
        }
        // Stored before loading, so a config that holds a value always has its path here for the
        // checks to report under.
        paths[field] = *path;
        config = Load<C>(*path);
    }

    void ReadRoot() {
        nlohmann::json root;
        try {
            root = Engine::Assets::LoadJson(MainConfigPath);
            // Thrown to the handler just below, which reports it and then returns because the root
            // is no object.
            if (!root.is_object()) throw ConfigFieldError("", "expected an object of config paths");
            ConfigJson::ExpectFields(root, {"windowsConfig", "soundsConfig", "levelsConfig", "currencyConfig",
                                            "towersConfig", "scenesConfig", "enemysConfig",
                                            "levelLivesConfig", "levelTowerUpgradeConfig", "boostersConfig"});
        } catch (const ConfigFieldError& error) {
            Add(MainConfigPath, error.Field(), error.Reason());
            // An unexpected field is reported, but the object is still usable, so the configs it
            // names are read all the same.
            if (!root.is_object()) return;
        } catch (const std::exception& error) {
            Add(MainConfigPath, "", error.what());
            return;
        }
        Referenced(root, "windowsConfig", windows);
        Referenced(root, "soundsConfig", sounds);
        Referenced(root, "levelsConfig", levels);
        Referenced(root, "currencyConfig", currency);
        Referenced(root, "towersConfig", towers);
        Referenced(root, "scenesConfig", scenes);
        Referenced(root, "enemysConfig", enemies);
        // This config and currencyConfig have no check of their own; loading them is the test, as
        // it reports whatever cannot be read.
        Referenced(root, "levelLivesConfig", lives);
        Referenced(root, "levelTowerUpgradeConfig", upgrades);
        Referenced(root, "boostersConfig", boosters);
    }

    // The shared test for every kind of template; the kind only words the message.
    void Template(const std::string& file, const std::string& field, const std::string& name,
                  const char* kind) {
        if (!Engine::Templates::IsRegistered(name))
            Add(file, field, std::string("no ") + kind + " template " + name);
    }
    // Takes the path with its extension, as roads and the map write it; Picture adds one for the
    // configs that leave it out.
    void Art(const std::string& file, const std::string& field, const std::string& art) {
        if (!AssetExists(art)) Add(file, field, "no art " + art);
    }
    // Configs name their pictures without the extension.
    void Picture(const std::string& file, const std::string& field, const std::string& art) {
        Art(file, field, art + ".svg");
    }
    // Clips are named without an extension in the configs, so it is added for the test, while the
    // message shows the name as written.
    void Sound(const std::string& file, const std::string& field, const std::string& clip) {
        if (!AssetExists(clip + ".wav")) Add(file, field, "no sound " + clip);
    }

    void CheckWindows() {
        const std::string& file = paths["windowsConfig"];
        for (size_t i = 0; i < windows->Windows().size(); ++i)
            Template(file, Index("windows", i) + ".Origin", windows->Windows()[i].Origin, "window");
    }

    void CheckScenes() {
        const std::string& file = paths["scenesConfig"];
        const auto& entries = scenes->ScenesDict().Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (!Engine::Scenes::IsRegistered(entries[i].value))
                Add(file, Index("scenesDict", i) + ".value", "no scene " + entries[i].value);
    }

    void CheckSounds() {
        const std::string& file = paths["soundsConfig"];
        for (size_t i = 0; i < sounds->HitClips().size(); ++i)
            Sound(file, Index("hitClips", i), sounds->HitClips()[i]);
        const auto& entries = sounds->SoundsDict().Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            Sound(file, Index("soundsDict", i) + ".value", entries[i].value);
    }

    void CheckEnemies() {
        const std::string& file = paths["enemysConfig"];
        const auto& entries = enemies->EnemysDict().Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            Template(file, Index("enemysDict", i) + ".value.prefab", entries[i].value.Prefab(), "enemy");
    }

    // Works in two directions: first each entry of the maps must name something that exists, then
    // each kind in towersDict must have an entry in every other map.
    void CheckTowers() {
        const std::string& file = paths["towersConfig"];
        const auto& prefabs = towers->PrefabsDict().Entries();
        for (size_t i = 0; i < prefabs.size(); ++i)
            Template(file, Index("prefabsDict", i) + ".value", prefabs[i].value, "tower");
        const auto& icons = towers->IconDict().Entries();
        for (size_t i = 0; i < icons.size(); ++i)
            Picture(file, Index("iconDict", i) + ".value", icons[i].value);
        const auto& attackIcons = towers->AttackTypeIconsDict().Entries();
        for (size_t i = 0; i < attackIcons.size(); ++i)
            Picture(file, Index("attackTypeIconsDict", i) + ".value", attackIcons[i].value);
        const auto& tiers = towers->TowerSpritesUpgradesDict().Entries();
        for (size_t i = 0; i < tiers.size(); ++i)
            for (size_t k = 0; k < tiers[i].value.tiers.size(); ++k)
                Picture(file, Index(Index("towerSpritesUpgrades", i) + ".value.tiers", k),
                        tiers[i].value.tiers[k]);

        // Each kind on sale needs all of them, and the values of its first tier at least.
        const auto& kinds = towers->TowersDict().Entries();
        for (size_t i = 0; i < kinds.size(); ++i) {
            // The problems below are reported on the kind's key in towersDict, since the map that
            // lacks the entry has no place to point at.
            const TowerType type = kinds[i].key;
            const std::string field = Index("towersDict", i) + ".key";
            const std::string name = EnumName(type);
            if (!Has(towers->PrefabsDict(), type)) Add(file, field, name + " has no template in prefabsDict");
            if (!Has(towers->IconDict(), type)) Add(file, field, name + " has no icon in iconDict");
            if (!Has(towers->AttackTypeIconsDict(), type))
                Add(file, field, name + " has no attack icon in attackTypeIconsDict");
            if (!Has(towers->TowerSpritesUpgradesDict(), type))
                Add(file, field, name + " has no tier images in towerSpritesUpgrades");
            // Skipped when the upgrade config could not be read: that is already reported, and
            // repeating it for every tower would bury it.
            if (upgrades && !HasUpgradeRows(type))
                Add(file, field, name + " has no upgrade rows in " + paths["levelTowerUpgradeConfig"]);
        }
    }

    bool HasUpgradeRows(TowerType type) const {
        try {
            // A type without rows can show as a count of zero or as an exception; both mean the
            // same here.
            return upgrades->TierCount(type) > 0;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    void CheckBoosters() {
        const std::string& file = paths["boostersConfig"];
        const auto& entries = boosters->BoostersDict().Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            // Ends in a dot so that both field names can be appended to it.
            const std::string field = Index("boostersDict", i) + ".value.";
            Template(file, field + "boosterOrigin", entries[i].value.BooosterViewOrigin(), "booster view");
            Picture(file, field + "attackTypeSprite", entries[i].value.AttackTypeSprite());
        }
    }

    // Every road file, each read once; the levels look their roads up here.
    void ReadRoads() {
        std::vector<std::string> names;
        std::error_code error;
        // The error code makes a missing folder give an empty listing instead of an exception, so
        // the run goes on without roads.
        const std::filesystem::path folder = Engine::Assets::Root() / RoadData::Folder;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().extension() == ".json")
                names.push_back(RoadData::Folder + entry.path().stem().string());
        // The order of a directory listing is not specified; sorting gives the same report on each
        // machine.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // An unreadable road is kept as an empty entry. The key is the folder plus the file
            // name without .json, the form in which the levels name their roads.
            roads[name] = Load<RoadData>(name);
            if (roads[name]) CheckRoad(name, *roads[name]);
        }
    }

    // The shortest reach of a tower: a place this near a path's end covers it whatever is built there.
    std::optional<float> ShortestReach() const {
        // Stays empty while no tower is known. The first tower is compared with itself; after that
        // the smaller radius wins, so 2.5, 3 and 2 give 2. Upgrades are left out, as only base
        // radii count.
        std::optional<float> reach;
        if (towers)
            for (const auto& entry : towers->TowersDict().Entries())
                reach = std::min(reach.value_or(entry.value.BaseRadius()), entry.value.BaseRadius());
        return reach;
    }

    void CheckRoad(const std::string& file, const RoadData& road) {
        Art(file, "ground", road.ground);
        Art(file, "road", road.road);
        Art(file, "roadJoint", road.roadJoint);
        Art(file, "towerPlace", road.towerPlace);
        Art(file, "gate", road.gate);
        for (size_t i = 0; i < road.scenery.size(); ++i)
            Art(file, Index("scenery", i) + ".art", road.scenery[i].art);

        // The field is centred on the origin, so comparing absolute values covers both sides; a
        // point exactly on the border is accepted.
        for (size_t i = 0; i < road.spawnPoints.size(); ++i) {
            const std::vector<Point>& path = road.spawnPoints[i].path;
            for (size_t k = 0; k < path.size(); ++k)
                if (std::abs(path[k].x) > RoadData::FieldHalfWidth ||
                    std::abs(path[k].y) > RoadData::FieldHalfHeight)
                    Add(file, Index(Index("spawnPoints", i) + ".path", k), At(path[k]) + " leaves the field");
        }

        // A pad may touch the road's edge, not its surface.
        const Engine::Vector2 padReach{PadSize.x / 2 + RoadData::RoadWidth / 2,
                                       PadSize.y / 2 + RoadData::RoadWidth / 2};
        for (size_t i = 0; i < road.towerPlaces.size(); ++i) {
            const Point place = road.towerPlaces[i];
            const std::string field = Index("towerPlaces", i);
            // PlaceLow and PlaceHigh are offsets from the place to the corners of the box its
            // tower takes up, so all four sides are tested against the field.
            if (place.x + PlaceLow.x < -RoadData::FieldHalfWidth ||
                place.x + PlaceHigh.x > RoadData::FieldHalfWidth ||
                place.y + PlaceLow.y < -RoadData::FieldHalfHeight ||
                place.y + PlaceHigh.y > RoadData::FieldHalfHeight)
                Add(file, field, "the tower place at " + At(place) + " leaves the view");
            for (const auto& spawn : road.spawnPoints)
                if (Enters(spawn.path, place, padReach)) {
                    Add(file, field, "the tower place at " + At(place) + " lies on the road");
                    // One report per place is enough, even when several paths cross it.
                    break;
                }
            // Looks only at earlier places, so a pair is reported once, under the later one. All
            // boxes have the same size, so two overlap when their centres are closer than one
            // width and one height; boxes that only touch pass.
            for (size_t j = 0; j < i; ++j) {
                const Point other = road.towerPlaces[j];
                if (std::abs(place.x - other.x) < PlaceHigh.x - PlaceLow.x &&
                    std::abs(place.y - other.y) < PlaceHigh.y - PlaceLow.y)
                    Add(file, field, "the tower places at " + At(other) + " and " + At(place) + " overlap");
            }
        }

        // An enemy at the end of its path stays there taking lives: some place must reach it.
        const std::optional<float> reach = ShortestReach();
        // Without a tower there is no reach to measure with, so the last test is left out.
        if (!reach) return;
        std::vector<std::pair<float, float>> ends;
        for (size_t i = 0; i < road.spawnPoints.size(); ++i) {
            // Needs a path with at least one point, as back() on an empty one is undefined.
            const Point end = road.spawnPoints[i].path.back();
            // Paths that meet at the same end are tested once, so one uncovered gate does not fill
            // the report.
            if (std::find(ends.begin(), ends.end(), std::pair(end.x, end.y)) != ends.end()) continue;
            ends.emplace_back(end.x, end.y);
            const bool covered =
                std::any_of(road.towerPlaces.begin(), road.towerPlaces.end(),
                            [&](const Point& p) { return std::hypot(p.x - end.x, p.y - end.y) <= *reach; });
            if (!covered)
                Add(file, Index("spawnPoints", i) + ".path",
                    "no tower place within " + Number(*reach) + " of the path's end at " + At(end) +
                        ", so a leak there cannot be fought");
        }
    }

    // Where each read level stands in the file: a level that could not be read is left out of the list,
    // and the levels after it keep their own places in what is reported. Counts the file's levels too.
    std::vector<size_t> PlacesInFile(const std::string& file,
                                     const std::vector<LevelsConfig::LevelInfo>& list) {
        // Reads the file again, because the loaded config has already lost the elements that could
        // not be read, and with them the original positions.
        const nlohmann::json json = Engine::Assets::LoadJson(file);
        const nlohmann::json entries = json.value("levelsList", nlohmann::json::array());
        levelsInFile = entries.is_array() ? entries.size() : list.size();
        std::vector<size_t> places;
        size_t next = 0;
        // Both lists run in the same order, so the search resumes after the last match. With ids
        // 1, a broken entry and 3 in the file, the read levels 1 and 3 get places 0 and 2; two
        // levels sharing an id get two different places.
        for (const LevelsConfig::LevelInfo& level : list) {
            size_t place = next;
            while (place < levelsInFile && !(entries[place].is_object() &&
                                             entries[place].value("id", nlohmann::json()) == level.Id()))
                ++place;
            // No entry with this id was found; the next free position is the best estimate, and
            // the search for later levels goes on from there.
            if (place >= levelsInFile) place = next;
            places.push_back(place);
            next = place + 1;
        }
        return places;
    }

    void CheckLevels() {
        const std::string& file = paths["levelsConfig"];
        try {
            // Called only for its exception, which tells that the id does not have the form of a
            // level id.
            LevelsConfig::GetLevelIndexByLevelId(levels->StartLevelWindowActiveOnLevel());
        } catch (const std::runtime_error& error) {
            Add(file, "startLevelWindowActiveOnLevel", error.what());
        }
        const auto& roadEntries = levels->RoadPrefabsDict().Entries();
        for (size_t i = 0; i < roadEntries.size(); ++i)
            Template(file, Index("roadPrefabsDict", i) + ".value", roadEntries[i].value, "road");

        const auto& list = levels->LevelsList();
        // Also sets levelsInFile, which CheckMap compares with the spots.
        const std::vector<size_t> places = PlacesInFile(file, list);
        for (size_t k = 0; k < list.size(); ++k) {
            const LevelsConfig::LevelInfo& level = list[k];
            const size_t l = places[k];
            const std::string field = Index("levelsList", l);
            // The next level is found by the number, so the numbers must run with the list.
            try {
                const int number = LevelsConfig::GetLevelIndexByLevelId(level.Id());
                // Positions count from 0 and level numbers from 1, so the level at position 2 must
                // carry number 3.
                if (number != static_cast<int>(l) + 1)
                    Add(file, field + ".id",
                        "level id " + level.Id() + " stands at position " + std::to_string(l) +
                            ", where id " + LevelsConfig::GetLevelIdByLevelIndex(static_cast<int>(l) + 1) +
                            " belongs");
            } catch (const std::runtime_error& error) {
                Add(file, field + ".id", error.what());
            }
            if (level.WavesInfo().empty()) Add(file, field + ".wavesInfo", "a level needs at least one wave");

            // Stays empty when the road is unknown or could not be read; the road indexes of the
            // waves are then not tested, as there is nothing to measure them against.
            std::optional<size_t> spawnPoints;
            if (!Has(levels->RoadPrefabsDict(), level.RoadType())) {
                Add(file, field + ".roadType",
                    std::string("roadPrefabsDict has no road ") + EnumName(level.RoadType()));
            } else {
                const std::string& road = levels->GetRoadByType(level.RoadType());
                if (auto found = roads.find(road); found != roads.end() && found->second)
                    spawnPoints = found->second->spawnPoints.size();
            }
            const auto& waves = level.WavesInfo();
            for (size_t w = 0; w < waves.size(); ++w) {
                const auto& groups = waves[w].WavesInfo();
                for (size_t g = 0; g < groups.size(); ++g) {
                    const std::string group =
                        field + "." + Index("wavesInfo", w) + "." + Index("wavesInfo", g);
                    if (enemies && !Has(enemies->EnemysDict(), groups[g].EnemyType()))
                        Add(file, group + ".enemyType",
                            std::string("enemysDict has no ") + EnumName(groups[g].EnemyType()));
                    // With two spawn points, the indexes 0 and 1 pass and 2 is reported. A
                    // negative index becomes a huge number in the cast and is reported as well.
                    if (spawnPoints && static_cast<size_t>(groups[g].RoadIndex()) >= *spawnPoints)
                        Add(file, group + ".roadIndex",
                            "road " + levels->GetRoadByType(level.RoadType()) + " has " +
                                std::to_string(*spawnPoints) + " spawn points, no " +
                                std::to_string(groups[g].RoadIndex()));
                }
            }
        }
    }

    void CheckMap() {
        // The map has a fixed path and is not named in the main config, so it is checked even when
        // the main config is unreadable.
        const std::string file = MapConfig::Path;
        const std::optional<MapConfig> map = Load<MapConfig>(file);
        if (!map) return;
        for (size_t i = 0; i < map->Lands().size(); ++i)
            Art(file, Index("lands", i), map->Lands()[i]);
        for (size_t i = 0; i < map->Worlds().size(); ++i)
            Sound(file, Index("worlds", i) + ".music", map->Worlds()[i].music);
        const size_t spots = map->LevelSpots().size();
        // Compares with the file's count, so one unreadable level among ten does not also raise a
        // false mismatch with ten spots. Without a readable levels config the count would still be
        // 0, hence the first condition.
        if (levels && spots != levelsInFile)
            Add(file, "worlds",
                std::to_string(spots) + " level spots for " + std::to_string(levelsInFile) +
                    " levels: every level needs one spot");
    }

    ContentReport report;
    // The path of each config by its field name in the main config.
    std::map<std::string, std::string> paths;
    size_t levelsInFile = 0;
    // Here and below, an empty optional means the config was not named or could not be read, which
    // has been reported by then.
    std::optional<WindowsConfig> windows;
    std::optional<SoundsConfig> sounds;
    std::optional<LevelsConfig> levels;
    std::optional<CurrencyConfig> currency;
    std::optional<TowersConfig> towers;
    std::optional<ScenesConfig> scenes;
    std::optional<EnemysConfig> enemies;
    std::optional<LevelLivesConfig> lives;
    std::optional<LevelTowerUpgradeConfig> upgrades;
    std::optional<BoostersConfig> boosters;
    std::map<std::string, std::optional<RoadData>> roads;
};

} // namespace

// Gives, for example, "config Configs/MainConfig, field soundsConfig: is missing"; the field part
// is dropped when the problem concerns the whole file.
std::string ContentProblem::Line() const {
    return "config " + file + (field.empty() ? "" : ", field " + field) + ": " + reason;
}

ContentReport ContentCheck::Run() {
    Checker checker;
    return checker.Run();
}

} // namespace TD::Game::Content
