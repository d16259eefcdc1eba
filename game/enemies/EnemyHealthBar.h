#pragma once

#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Core::Events {
class FinishedLevel;
}

namespace TD::Game {

/// The bar over an enemy: its fill's horizontal scale is the fraction of health left. Hidden for good
/// once the level ends.
class EnemyHealthBar final : public Engine::Component {
public:
    /// Added once to the bar's place relative to its enemy.
    static constexpr Engine::Vector3 offset{0, 4, 0};

    Engine::Ref<Engine::GameObject> fillImage;

    /// Raises the bar above its enemy.
    void Init();
    void OnValueChange(float value);
    void Kill();

protected:
    void Awake() override;

private:
    void OnFinishedLevel(const Core::Events::FinishedLevel&);
    Core::Events::Subscription subscription;
};

} // namespace TD::Game
