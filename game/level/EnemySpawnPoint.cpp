/*
 * Turns the objects below a spawn point into a path and previews it. Awake collects the waypoints
 * and lays transparent arrows between them. Animate opens the immunity panel and starts a routine
 * that lights the arrows in path order, over and over, until a wave start stops it.
 */
#include "level/EnemySpawnPoint.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "level/EnemySpawnPointView.h"
#include "ui/WindowsController.h"

#include "engine/Templates.h"
#include "engine/Tween.h"

#include <cmath>
#include <stdexcept>

namespace TD::Game {
namespace {

// Goes depth first, a parent before its children. An inactive object is left out together with
// everything below it.
void CollectActive(Engine::Transform& parent, std::vector<Engine::Ref<Engine::GameObject>>& out) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::GameObject& child = parent.GetChild(i).GetGameObject();
        if (!child.ActiveSelf()) continue;
        out.emplace_back(&child);
        CollectActive(child.GetTransform(), out);
    }
}

} // namespace

void EnemySpawnPoint::Awake() {
    _wayPoints.emplace_back(&GetGameObject());
    CollectActive(GetTransform(), _wayPoints);
    subscription = Core::Events::EventManager::Subscribe(this, &EnemySpawnPoint::OnStartWave);
    // The arrows become children of this object, so they are made after the walk, or it would take
    // them for waypoints.
    SetArrows();
}

void EnemySpawnPoint::SetArrows() {
    arrows.clear();
    for (size_t i = 1; i < _wayPoints.size(); ++i) {
        const Engine::Vector3 start = _wayPoints[i - 1]->GetTransform().GetPosition();
        const Engine::Vector3 end = _wayPoints[i]->GetTransform().GetPosition();
        // Two arrows to a unit match ARROW_STEP, so the two must change together: a segment 3.2
        // long gets 6 arrows, from 0 to 2.5 along it.
        const int n = static_cast<int>(Engine::Vector3::Distance(start, end) * 2);
        // Also keeps waypoints at the same position away from the division by their distance.
        if (n <= 0) continue;
        const Engine::Vector3 axis = (end - start) / Engine::Vector3::Distance(start, end);
        const float degrees = std::atan2(axis.y, axis.x) * Engine::Mathf::Rad2Deg;
        for (int k = 0; k < n; ++k) {
            Engine::GameObject* arrow = Engine::Instantiate(arrowOrigin, &GetTransform(), start);
            arrow->GetTransform().SetRotation(degrees);
            arrow->GetTransform().SetPosition(start + axis * (static_cast<float>(k) * ARROW_STEP));
            auto* sprite = arrow->GetComponent<Engine::SpriteRenderer>();
            if (!sprite) throw std::runtime_error("arrow template " + arrowOrigin + " has no sprite");
            sprite->SetColor(Engine::Color(1, 1, 1, 0));
            arrows.emplace_back(sprite);
        }
    }
}

void EnemySpawnPoint::Animate(const AttackTypeVariants& attackTypeVariants) {
    // Entry 0 is the spawn point itself, so the panel's anchor, entry 1, needs at least two.
    if (_wayPoints.size() < 2)
        throw std::runtime_error("spawn point " + GetGameObject().GetName() + " has no waypoint");
    Engine::GameObject* panel = Engine::Instantiate(
        enemySpawnPointViewOrigin, Core::Game::UI::WindowsController::Instance->DinamicCanvas());
    auto* view = panel->GetComponent<EnemySpawnPointView>();
    if (!view)
        throw std::runtime_error("panel template " + enemySpawnPointViewOrigin +
                                 " has no EnemySpawnPointView");
    view->Init(attackTypeVariants, _wayPoints[1]->GetTransform());
    // A pass over no arrows contains no wait, so the endless loop must not start without them.
    if (!arrows.empty()) StartRoutine(ArrowRoutine());
}

Engine::Routine EnemySpawnPoint::ArrowRoutine() {
    for (;;)
        co_await StartRoutine(ArrowStepsRoutine());
}

Engine::Routine EnemySpawnPoint::ArrowStepsRoutine() {
    for (const auto& arrow : arrows) {
        if (arrow) {
            // The callback runs after the fade, when the sprite may be gone, so it holds its own
            // reference and tests it.
            Engine::Ref<Engine::SpriteRenderer> lit = arrow;
            Engine::Tween::Fade(*arrow, 1, 0.3f).OnComplete([lit] {
                if (lit) Engine::Tween::Fade(*lit, 0, 0.3f);
            });
        }
        // A fade in lasts 0.3 s against steps of 0.05 s, so about six arrows brighten at once.
        co_await Engine::WaitForSeconds{0.05};
    }
}

// Ends the endless loop, which would otherwise go on lighting the arrows during the wave.
void EnemySpawnPoint::OnStartWave(const Core::Events::StartWave&) { StopAllRoutines(); }

} // namespace TD::Game
