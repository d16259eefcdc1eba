/*
 * A coroutine takes one step per frame towards each waypoint and reads the speed factor afresh
 * every time, so a slow or stun takes hold in mid-walk without restarting it. Slowing and stunning
 * set that shared factor and show an effect; a timer from TimeController later puts both back.
 */
#include "enemies/MovebleEnemy.h"

#include "core/TimeController.h"

#include "engine/Math.h"
#include "engine/Time.h"

namespace TD::Game {

void MovebleEnemy::StartMove(const WayPoints& wayPoints, float baseSpeed, std::function<void()> callback) {
    StartRoutine(MoveRoutine(wayPoints, baseSpeed, std::move(callback)));
}

// The waypoints and the callback are taken by value because the routine outlives the call that
// started it.
Engine::Routine MovebleEnemy::MoveRoutine(WayPoints wayPoints, float baseSpeed,
                                          std::function<void()> callback) {
    const float step = baseSpeed * MAX_DISTANCE_DELTA;
    Engine::Transform& transform = GetTransform();
    for (const auto& wayPoint : wayPoints) {
        if (!wayPoint) continue;
        const Engine::Vector3 target = wayPoint->GetTransform().GetPosition();
        float distance = 0;
        do {
            // With a base speed of 2 at time scale 1 this is 0.035 a frame, and 0.0105 while
            // slowed. A factor of 0 holds the enemy in place while the loop keeps waiting.
            const float maxDelta = step * Engine::Time::GetTimeScale() * normalSpeed;
            const Engine::Vector3 current = transform.GetPosition();
            const Engine::Vector3 moved = Engine::Vector3::MoveTowards(
                Engine::Vector3(current.x, current.y), Engine::Vector3(target.x, target.y), maxDelta);
            transform.SetPosition(Engine::Vector3(moved.x, moved.y, 0));
            distance = Engine::Vector3::Distance(transform.GetPosition(), target);
            co_await Engine::EndOfFrame{};
        } while (distance > REACHED_DISTANCE);
    }
    // Reached only after the last waypoint; an empty list leads straight here.
    if (callback) callback();
}

void MovebleEnemy::StopMove() { StopAllRoutines(); }

void MovebleEnemy::SlowDown(float duration) {
    SetFactor(SLOWLY_MULTIPLAYER);
    if (frostEffect) frostEffect->SetActive(true);
    Core::State::TimeController::Instance->StartTimer(
        duration, [this] { OnSlowDownComplete(); }, &GetGameObject());
}

void MovebleEnemy::Stan(float stanDuration) {
    SetFactor(0);
    if (stanEffect) stanEffect->SetActive(true);
    Core::State::TimeController::Instance->StartTimer(
        stanDuration, [this] { OnSlowDownComplete(); }, &GetGameObject());
}

// The first timer to end restores the walk, even while a later slow or stun would still run.
void MovebleEnemy::OnSlowDownComplete() {
    SetFactor(1);
    if (frostEffect) frostEffect->SetActive(false);
    if (stanEffect) stanEffect->SetActive(false);
}

// The factor is changed only here, so SpeedChange hears of each new value.
void MovebleEnemy::SetFactor(float factor) {
    normalSpeed = factor;
    if (SpeedChange) SpeedChange(factor);
}

} // namespace TD::Game
