#pragma once

#include "configs/ConfigJson.h"

#include "engine/Math.h"

namespace Core::Configs {

/// A place on the field or the map, in world units, authored as {"x": …, "y": …}.
struct Point final {
    float x = 0, y = 0;

    Engine::Vector3 World() const { return {x, y, 0}; }

    friend void from_json(const nlohmann::json& json, Point& point) {
        ConfigJson::ExpectFields(json, {"x", "y"});
        point.x = ConfigJson::Read<float>(json, "x");
        point.y = ConfigJson::Read<float>(json, "y");
    }
};

} // namespace Core::Configs
