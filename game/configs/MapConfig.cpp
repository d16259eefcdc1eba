/*
 * Loads the campaign map and flattens its worlds into the sequences used for level spots and the
 * trail. Level positions aren't stored: they follow from the order of the worlds and of the spots
 * inside each, so reordering either one renumbers the levels.
 */
#include "configs/MapConfig.h"

namespace Core::Configs {

MapConfig MapConfig::Load() { return ConfigJson::LoadAsset<MapConfig>(Path); }

std::vector<Point> MapConfig::LevelSpots() const {
    std::vector<Point> spots;
    for (const World& world : worlds)
        spots.insert(spots.end(), world.levelSpots.begin(), world.levelSpots.end());
    return spots;
}

std::vector<Point> MapConfig::Trail() const {
    // The trail begins with the lead-in, then takes each world's spots before its `pathAfter`, and
    // ends at the castle. It therefore has at least one point even with no worlds.
    std::vector<Point> trail = pathStart;
    for (const World& world : worlds) {
        trail.insert(trail.end(), world.levelSpots.begin(), world.levelSpots.end());
        trail.insert(trail.end(), world.pathAfter.begin(), world.pathAfter.end());
    }
    trail.push_back(castle);
    return trail;
}

const MapConfig::World* MapConfig::WorldOfLevel(size_t levelIndex) const {
    for (const World& world : worlds) {
        if (levelIndex < world.levelSpots.size()) return &world;
        // Makes the index relative to the next world; it can't go below zero, as the test above
        // failed. With worlds of 5 and 4 spots, index 6 becomes 1 and falls in the second world,
        // while index 9 ends at 0 and gives nullptr. A world without spots is passed over.
        levelIndex -= world.levelSpots.size();
    }
    return nullptr;
}

void from_json(const nlohmann::json& json, MapConfig::World& world) {
    ConfigJson::ExpectFields(json, {"name", "music", "levelSpots", "pathAfter"});
    world.name = ConfigJson::Read<std::string>(json, "name");
    world.music = ConfigJson::Read<std::string>(json, "music");
    world.levelSpots = ConfigJson::Read<std::vector<Point>>(json, "levelSpots");
    world.pathAfter = ConfigJson::Read<std::vector<Point>>(json, "pathAfter");
}

void from_json(const nlohmann::json& json, MapConfig& config) {
    ConfigJson::ExpectFields(
        json, {"cameraMinX", "cameraMaxX", "landStart", "lands", "pathStart", "worlds", "castle"});
    config.cameraMinX = ConfigJson::Read<float>(json, "cameraMinX");
    config.cameraMaxX = ConfigJson::Read<float>(json, "cameraMaxX");
    // Equal limits are accepted, leaving the camera a single x position.
    if (config.cameraMaxX < config.cameraMinX)
        throw ConfigFieldError("cameraMaxX", "must not be below cameraMinX");
    config.landStart = ConfigJson::Read<float>(json, "landStart");
    config.lands = ConfigJson::Read<std::vector<std::string>>(json, "lands");
    config.pathStart = ConfigJson::Read<std::vector<Point>>(json, "pathStart");
    config.worlds = ConfigJson::Read<std::vector<MapConfig::World>>(json, "worlds");
    config.castle = ConfigJson::Read<Point>(json, "castle");
}

} // namespace Core::Configs
