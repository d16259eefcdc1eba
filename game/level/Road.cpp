/*
 * Gathers the spawn points among the road's children once, in the order the search returns them,
 * which settles their road indices.
 */
#include "level/Road.h"

#include "level/EnemySpawnPoint.h"

#include "engine/GameObject.h"

#include <stdexcept>

namespace TD::Game {

void Road::Awake() {
    for (EnemySpawnPoint* point : GetGameObject().GetComponentsInChildren<EnemySpawnPoint>())
        spawnPoints.emplace_back(point);
    if (spawnPoints.empty()) throw std::runtime_error("spawn points is null");
}

} // namespace TD::Game
