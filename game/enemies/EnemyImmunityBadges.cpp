#include "enemies/EnemyImmunityBadges.h"

#include "enemies/Enemy.h"

namespace TD::Game {

// The kind is known only once the enemy has been initialised, right after it was cloned.
void EnemyImmunityBadges::Start() {
    const Enemy* enemy = GetGameObject().GetComponent<Enemy>();
    for (auto& [attackType, badge] : badges)
        if (badge) badge->SetActive(enemy && enemy->HasResist(attackType));
}

} // namespace TD::Game
