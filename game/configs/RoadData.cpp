/*
 * Reads a road file into `RoadData`, checking what the field types alone can't express: the colour
 * format, a usable path for each spawn point, and at least one spawn point. Nested paths and
 * scenery have their own readers, reached while the road's vectors are read. A failed check throws
 * `ConfigFieldError` with the field's name.
 */
#include "configs/RoadData.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Core::Configs {
namespace {

// "#rrggbb", as art tools write a colour.
uint32_t ReadTint(const nlohmann::json& json, const char* field) {
    const std::string text = ConfigJson::Read<std::string>(json, field);
    uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    // The length is tested first, so the later tests have a first character and six digits to look
    // at. The lambda takes `unsigned char` because `isxdigit` is undefined for negative values.
    const bool hex =
        text.size() == 7 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    // Parsing starts after the '#', so "#ff8000" gives 0xff8000. Six hex digits need 24 bits and
    // can't overflow the result.
    if (!hex || std::from_chars(text.data() + 1, end, rgb, 16).ptr != end)
        throw ConfigFieldError(field, "expected a colour \"#rrggbb\", found \"" + text + "\"");
    return rgb;
}

} // namespace

void from_json(const nlohmann::json& json, RoadData::SpawnPath& spawn) {
    ConfigJson::ExpectFields(json, {"path"});
    spawn.path = ConfigJson::Read<std::vector<Point>>(json, "path");
    // Two points make the shortest path, a single leg from the spawn point to its waypoint.
    if (spawn.path.size() < 2) throw ConfigFieldError("path", "needs the spawn point and a waypoint");
}

void from_json(const nlohmann::json& json, RoadData::Scenery& item) {
    ConfigJson::ExpectFields(json, {"art", "at", "size"});
    item.art = ConfigJson::Read<std::string>(json, "art");
    item.at = ConfigJson::Read<Point>(json, "at");
    item.size = ConfigJson::ReadAtLeast<float>(json, "size", 0.0f);
}

void from_json(const nlohmann::json& json, RoadData& road) {
    ConfigJson::ExpectFields(json, {"ground", "road", "roadJoint", "borderTint", "towerPlace", "gate",
                                    "spawnPoints", "towerPlaces", "scenery"});
    road.ground = ConfigJson::Read<std::string>(json, "ground");
    road.road = ConfigJson::Read<std::string>(json, "road");
    road.roadJoint = ConfigJson::Read<std::string>(json, "roadJoint");
    road.borderTint = ReadTint(json, "borderTint");
    road.towerPlace = ConfigJson::Read<std::string>(json, "towerPlace");
    road.gate = ConfigJson::Read<std::string>(json, "gate");
    road.spawnPoints = ConfigJson::Read<std::vector<RoadData::SpawnPath>>(json, "spawnPoints");
    // Only spawn points are required to be present; empty `towerPlaces` and `scenery` lists pass
    // the checks made here.
    if (road.spawnPoints.empty()) throw ConfigFieldError("spawnPoints", "needs at least one spawn point");
    road.towerPlaces = ConfigJson::Read<std::vector<Point>>(json, "towerPlaces");
    road.scenery = ConfigJson::Read<std::vector<RoadData::Scenery>>(json, "scenery");
}

} // namespace Core::Configs
