#pragma once

#include "configs/Point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core::Configs {

/// A road file under "Roads/": what a level's field shows and where its enemies walk. Each file is the
/// road template of the same name ("Roads/VAR7" is built from "Roads/VAR7.json").
struct RoadData final {
    /// Where road files live; a road template's name is this folder and the file's name.
    static constexpr const char* Folder = "Roads/";
    /// The field a 16:9 screen shows, centred on the origin: paths and tower places stay inside it.
    static constexpr float FieldHalfWidth = 9.6f, FieldHalfHeight = 5.4f;
    /// The road's surface, and the darker edge on each side of it.
    static constexpr float RoadWidth = 0.9f, RoadBorder = 0.12f;

    struct SpawnPath final {
        std::vector<Point> path; // the spawn point, then its waypoints
        friend void from_json(const nlohmann::json& json, SpawnPath& spawn);
    };
    struct Scenery final {
        std::string art;
        Point at;
        float size = 1;
        friend void from_json(const nlohmann::json& json, Scenery& item);
    };

    std::string ground;     // one tile of the ground, laid over the whole field
    std::string road;       // the road's strip, stretched along each leg
    std::string roadJoint;  // the round piece laid at every bend
    uint32_t borderTint{};  // 0xrrggbb of the road's darker edge
    std::string towerPlace; // the pad of a tower place
    std::string gate;       // the castle gate, drawn at the end of every path
    std::vector<SpawnPath> spawnPoints;
    std::vector<Point> towerPlaces;
    std::vector<Scenery> scenery;

    friend void from_json(const nlohmann::json& json, RoadData& road);
};

} // namespace Core::Configs
