#pragma once

#include "ReferenceLevel.h"

#include "enemies/MovebleEnemy.h"

#include "engine/Object.h"
#include "engine/World.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace TD::Game {
class Enemy;
}

namespace Bench {

/// Level "000" of the real game, busy: `enemies` enemies of every configured kind spread along its road
/// and walking it back and forth, and `towers` towers of all four kinds on every place and beside the
/// road, built one after another. Every enemy that is killed and removed is replaced by `Refill`, so the
/// numbers on the field hold.
/// Slows and stuns run on the game's tick clock, so they last as long in ticks as in play.
class BusyLevel final {
public:
    BusyLevel(size_t enemies, size_t towers);
    ~BusyLevel();
    BusyLevel(const BusyLevel&) = delete;
    BusyLevel& operator=(const BusyLevel&) = delete;

    /// One tick of the world; nothing else.
    void Tick();
    /// Replaces every enemy that is gone; not part of a tick.
    void Refill();
    /// Enemies placed by `Refill` so far.
    long Refills() const { return refills_; }
    /// Whether the level still plays as it began: no enemy reached the end of the road and took lives.
    bool Undisturbed() const;
    /// The same level for the reference loop: its path, enemy kinds and towers as the configs give them.
    ReferenceLevel::Setup ReferenceSetup() const;
    Engine::World& World() { return *world_; }

private:
    void BuildTowers(size_t count);

    std::filesystem::path prefs_;
    std::unique_ptr<Engine::World> world_;
    TD::Game::MovebleEnemy::WayPoints road_;
    TD::Game::MovebleEnemy::WayPoints path_;
    Engine::Transform* parent_ = nullptr;
    std::vector<Engine::Ref<TD::Game::Enemy>> enemies_;
    uint32_t random_ = 0x2468aceu;
    int32_t lives_ = 0;
    long refills_ = 0;
};

} // namespace Bench
