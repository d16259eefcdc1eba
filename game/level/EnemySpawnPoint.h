#pragma once

#include "core/Subscription.h"
#include "level/AttackTypeVariants.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

#include <string>
#include <vector>

namespace Core::Events {
struct StartWave;
}

namespace TD::Game {

/// The start of one path: the waypoints enemies walk, the arrows that preview the path before a wave, and
/// the panel of the coming enemies' immunities.
class EnemySpawnPoint final : public Engine::Component {
public:
    /// Distance between two arrows along a segment.
    static constexpr float ARROW_STEP = 0.5f;

    /// The arrow template; its local +x axis is where it points.
    std::string arrowOrigin;
    /// The preview panel template (an `EnemySpawnPointView`).
    std::string enemySpawnPointViewOrigin;

    /// The spawn point itself, then every active object below it, in hierarchy order.
    const std::vector<Engine::Ref<Engine::GameObject>>& WayPoints() const { return _wayPoints; }
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Arrows() const { return arrows; }
    /// Opens a panel for the coming wave at the first waypoint and runs a light along the arrows.
    void Animate(const AttackTypeVariants& attackTypeVariants);

protected:
    void Awake() override;

private:
    void SetArrows();
    void OnStartWave(const Core::Events::StartWave&);
    Engine::Routine ArrowRoutine();
    Engine::Routine ArrowStepsRoutine();

    std::vector<Engine::Ref<Engine::GameObject>> _wayPoints;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> arrows;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game
