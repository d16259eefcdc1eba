#pragma once

#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Core::Events {
struct TowerPivotClick;
}

namespace TD::Game::Tutorial {

/// Keeps the tower-choice hint at the build menu of the tower place tapped last, shown or not.
class SelectTowerCursor final : public Engine::Component {
public:
    /// The object moved; the arrow bounces inside it.
    Engine::Ref<Engine::GameObject> arrowTransform;

protected:
    void Start() override;

private:
    void SetPosition(const Core::Events::TowerPivotClick& event);
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::Tutorial
