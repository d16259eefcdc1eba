#pragma once

#include "enemies/EnemyHealthBar.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace TD::Game {

/// An enemy's hit points and its health bar.
class EnemyHealth final : public Engine::Component {
public:
    /// The bar template cloned over the enemy.
    std::string healthBar;

    /// Full health and a full bar.
    void Init(int32_t health);
    /// Takes the damage; true when the hit points have reached 0 or less (the bar is then removed).
    bool TryKill(int32_t damage);
    int32_t Health() const { return _health; }
    int32_t MaxHealth() const { return _maxHealth; }
    EnemyHealthBar* HealthBar() const { return newHealthBar.Get(); }

private:
    int32_t _health = 0;
    int32_t _maxHealth = 0;
    Engine::Ref<EnemyHealthBar> newHealthBar;
};

} // namespace TD::Game
