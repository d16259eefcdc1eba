#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <vector>

namespace TD::Game {

/// Walks an enemy from waypoint to waypoint at a fixed step per frame, scaled by the time scale and by a
/// speed factor that slowing and stunning lower for a while of wall-clock time.
class MovebleEnemy final : public Engine::Component {
public:
    using WayPoints = std::vector<Engine::Ref<Engine::GameObject>>;

    /// Distance per frame per unit of base speed, at time scale 1 and factor 1.
    static constexpr float MAX_DISTANCE_DELTA = 0.0175f;
    static constexpr float SLOWLY_MULTIPLAYER = 0.3f;
    /// Distance under which a waypoint counts as reached.
    static constexpr float REACHED_DISTANCE = 0.02f;

    /// Shown while slowed, and while stunned.
    Engine::Ref<Engine::GameObject> frostEffect;
    Engine::Ref<Engine::GameObject> stanEffect;
    /// Raised with the new factor whenever slowing, stunning or their end sets it.
    std::function<void(float)> SpeedChange;

    void StartMove(const WayPoints& wayPoints, float baseSpeed, std::function<void()> callback);
    /// Stops the walk where it is; the callback is never called.
    void StopMove();
    void SlowDown(float duration);
    void Stan(float stanDuration);
    float NormalSpeed() const { return normalSpeed; }

private:
    Engine::Routine MoveRoutine(WayPoints wayPoints, float baseSpeed, std::function<void()> callback);
    void SetFactor(float factor);
    void OnSlowDownComplete();

    float normalSpeed = 1;
};

} // namespace TD::Game
