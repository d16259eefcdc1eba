#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>

namespace TD::Game {

/// Takes the player's lives once its enemy has reached the end of the road: at once, then every second
/// for as long as the enemy lives and the player has lives.
class AttackEnemy final : public Engine::Component {
public:
    void StartAttack(int32_t damage);

private:
    Engine::Routine AttackRoutine();

    int32_t _damage = 0;
};

} // namespace TD::Game
