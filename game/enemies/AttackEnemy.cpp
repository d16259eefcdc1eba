/*
 * Drains the player's lives from a routine that runs on the enemy's own component.
 */
#include "enemies/AttackEnemy.h"

#include "economy/LevelLivesController.h"

namespace TD::Game {

void AttackEnemy::StartAttack(int32_t damage) {
    _damage = damage;
    StartRoutine(AttackRoutine());
}

Engine::Routine AttackEnemy::AttackRoutine() {
    Core::Game::LevelLivesController* lives = Core::Game::LevelLivesController::Instance;
    // Lives are tested after the wait, so losses caused by other enemies meanwhile also end the
    // loop.
    do {
        lives->DecLives(_damage);
        co_await Engine::WaitForSeconds{1};
    } while (lives->HasLives());
}

} // namespace TD::Game
