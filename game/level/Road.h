#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace TD::Game {

class EnemySpawnPoint;

/// A level's road: its spawn points, whose positions in the list are the road indices of the waves.
class Road final : public Engine::Component {
public:
    const std::vector<Engine::Ref<EnemySpawnPoint>>& EnemySpawnPoints() const { return spawnPoints; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<EnemySpawnPoint>> spawnPoints;
};

} // namespace TD::Game
