#pragma once

#include "configs/Point.h"

#include <string>
#include <vector>

namespace Core::Configs {

/// The level map: its landscape, the trail through it, where each level's selector stands, and the worlds
/// the levels belong to. Selector `i` of the map is level `i` of the level list, counting the worlds'
/// spots in order.
class MapConfig final {
public:
    /// The campaign's map file.
    static constexpr const char* Path = "Maps/Campaign";
    /// One landscape piece is one 16:9 screen wide (1920 art pixels at 100 a world unit).
    static constexpr float LandWidth = 19.2f;
    static constexpr float LandHeight = 10.8f;

    /// A run of levels with a look of its own.
    struct World final {
        std::string name;
        /// The track played in its levels.
        std::string music;
        std::vector<Point> levelSpots;
        /// Where the trail goes after the world's last level, on to the next world or the castle.
        std::vector<Point> pathAfter;
        friend void from_json(const nlohmann::json& json, World& world);
    };

    /// Reads the map file at `Path`; throws std::runtime_error naming the file and the field.
    static MapConfig Load();

    float CameraMinX() const { return cameraMinX; }
    float CameraMaxX() const { return cameraMaxX; }
    /// Where the first landscape piece begins.
    float LandStart() const { return landStart; }
    /// The landscape pieces, laid side by side from `LandStart` to the right.
    const std::vector<std::string>& Lands() const { return lands; }
    const std::vector<World>& Worlds() const { return worlds; }
    const Point& Castle() const { return castle; }

    /// Every level's spot, first to last.
    std::vector<Point> LevelSpots() const;
    /// The whole trail: its lead-in, every level's spot and each world's way on, ending at the castle.
    std::vector<Point> Trail() const;
    /// The world of the level at position `levelIndex` (0 for the first level), or nullptr past the last.
    const World* WorldOfLevel(size_t levelIndex) const;

    friend void from_json(const nlohmann::json& json, MapConfig& config);

private:
    float cameraMinX = 0, cameraMaxX = 0;
    float landStart = 0;
    std::vector<std::string> lands;
    std::vector<Point> pathStart;
    std::vector<World> worlds;
    Point castle;
};

} // namespace Core::Configs
