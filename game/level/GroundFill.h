#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <set>
#include <string>
#include <utility>

namespace TD::Game {

/// The level's ground: tiles of one picture laid around the field's middle until they cover the camera's
/// whole view, however wide or tall the screen (every other one mirrored, so the pattern repeats less).
class GroundFill final : public Engine::Component {
public:
    std::string art;
    float tile = 2.4f;  // world units
    float seam = 0.04f; // tiles overlap by it, so no seam shows between them
    int sortingOrder = -10;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> camera;
    std::set<std::pair<int, int>> laid;           // column and row of every tile laid
    int laidFrom[2] = {1, 1}, laidTo[2] = {0, 0}; // the columns and rows covered, low to high
};

} // namespace TD::Game
