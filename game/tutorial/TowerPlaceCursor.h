#pragma once

#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Core::Events {
struct StartLevel;
}

namespace TD::Game::Tutorial {

/// Puts the tower-place hint over the level's tower place nearest the middle of the view: the road, and
/// so its places, only exists once the level has started.
class TowerPlaceCursor final : public Engine::Component {
public:
    /// The object moved onto the place; the arrow bounces inside it.
    Engine::Ref<Engine::GameObject> arrowTransform;
    /// Where the road with its tower places is cloned.
    Engine::Ref<Engine::GameObject> environment;

protected:
    // On creation, not on the first frame: the level may start on the same frame.
    void Awake() override;

private:
    void OnStartLevel(const Core::Events::StartLevel&);
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::Tutorial
