#pragma once

#include "core/Subscription.h"

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>
#include <cstdint>

namespace Core::Events {
struct StartMap;
}

namespace TD::Game::Map {

class LevelsHolder;

/// On the map's camera: pans it sideways with one finger or the held mouse button, within its bounds, and
/// brings it back to the player's place on every arrival on the map.
class MapCameraScroller final : public Engine::Component {
public:
    /// World units of travel for a drag across the whole view of a 16:9 screen, 19.2 units wide; a view of
    /// another width travels as much more or less, so the map follows the finger at any shape.
    static constexpr float PanSpeed = 20.0f;
    static constexpr float ReferenceViewWidth = 19.2f;
    /// World units of travel for one notch of a mouse wheel (turned towards the user: onwards).
    static constexpr float WheelStep = 1.6f;

    Engine::Ref<LevelsHolder> levelsHolder;
    /// Lowest and highest camera x; the map file sets the campaign's, as long as its trail.
    std::array<float, 2> boundsX{-0.88f, 51.2f};

    /// Puts the camera over the active level, within the bounds.
    void ReturnToActiveLevel();

protected:
    void Awake() override;
    void Update() override;

private:
    void OnStartMap(const Core::Events::StartMap&);
    void HandleTouch();
    void HandleMouse();
    void PanCamera(Engine::Vector3 newPanPosition);
    void SetCameraX(float x);

    Engine::Ref<Engine::Camera> cam;
    Engine::Vector3 lastPanPosition;
    int32_t panFingerId = 0;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::Map
