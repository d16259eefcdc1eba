/*
 * Counts an enemy's hit points down and mirrors them in a bar cloned as its child, so the bar
 * moves along with the enemy.
 */
#include "enemies/EnemyHealth.h"

#include "enemies/EnemyHealthBar.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

#include <stdexcept>

namespace TD::Game {

void EnemyHealth::Init(int32_t health) {
    // Must be above 0, since TryKill divides by it: 30 points left of 40 fill the bar to 0.75.
    _health = _maxHealth = health;
    Engine::GameObject* bar = Engine::Instantiate(healthBar, &GetTransform());
    newHealthBar = bar->GetComponent<EnemyHealthBar>();
    if (!newHealthBar)
        throw std::runtime_error("health bar template " + healthBar + " has no EnemyHealthBar");
    newHealthBar->Init();
    newHealthBar->OnValueChange(1);
}

bool EnemyHealth::TryKill(int32_t damage) {
    _health -= damage;
    if (newHealthBar)
        newHealthBar->OnValueChange(static_cast<float>(_health) / static_cast<float>(_maxHealth));
    if (_health > 0) return false;
    if (newHealthBar) newHealthBar->Kill();
    return true;
}

} // namespace TD::Game
