#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bench {

/// The per-tick work of a busy level written as one tight loop over plain arrays: the yardstick the game's
/// tick is measured against in the same run. Enemies walk the path with slows, stuns (on timers of the tick
/// clock, counted once a second), running frames, facing and death fades; towers pause, search their circle,
/// wind up through their attack frames, strike and fire projectiles that fly the same curves, land, burst
/// or shrink; a freed enemy is replaced by `Refill`, outside the timed tick.
class ReferenceLevel final {
public:
    struct Point {
        float x = 0, y = 0;
    };
    /// A key of a projectile's height curve (cubic Hermite between keys).
    struct Key {
        float time, value, inTangent, outTangent;
    };
    enum class Shot : uint8_t { Arrow, Bomb, Knight, Bolt };
    struct EnemyKind {
        float speed;
        int32_t health;
        int32_t coins;
        uint8_t immune; // one bit per attack type
    };
    struct Tower {
        Point position;
        Point shootPoint;
        float radius;
        int32_t damage;
        int32_t targets;
        float pause;
        uint8_t attack; // the attack type's bit
        Shot shot;
        float stun;
        float slow;
        float startDelay; // seconds before its first search: towers are built one after another
    };
    struct Setup {
        std::vector<Point> path;    // back and forth along the road, so walks never end
        std::size_t roadLength = 0; // waypoints of one pass, where new enemies are placed
        std::vector<EnemyKind> kinds;
        std::vector<Tower> towers;
        std::array<std::vector<Key>, 4> curves; // by `Shot`; the bolt's is unused
        std::size_t enemies = 0;
    };

    explicit ReferenceLevel(Setup setup);

    /// One tick of 1/60 s at time scale 1.
    void Tick();
    /// Puts a fresh enemy on the road for every one that is gone.
    void Refill();
    /// Enemies killed so far.
    long Kills() const { return kills_; }

private:
    enum class Life : uint8_t { Walking, Dying, Gone };
    enum class Flight : uint8_t { Flying, Landed, Free };
    struct Timer {
        uint32_t enemy;
        uint32_t generation;
        float span;
        float counted;
    };

    void Spawn(std::size_t slot);
    void MoveEnemies(float dt);
    void AnimateEnemies(float dt);
    void FadeDying(float dt);
    void CountTimers();
    void RunTowers(float dt);
    void Search(std::size_t tower);
    void Strike(std::size_t tower);
    void Fire(std::size_t tower, uint32_t enemy);
    void FlyShots(float dt);
    void BurstParticles(float dt);
    bool Alive(uint32_t enemy, uint32_t generation) const;
    float CurveAt(Shot shot, float t) const;

    Setup setup_;
    uint32_t random_ = 0x12345678u;
    long kills_ = 0;
    double tickClock_ = 0, lastSecond_ = 0;
    int32_t coins_ = 0;

    // Enemies, one entry per slot.
    std::vector<float> x_, y_, step_, factor_, animTime_, framePeriod_, dieClock_, alpha_, fill_, lastX_,
        lastY_;
    std::vector<int32_t> health_, maxHealth_;
    std::vector<uint32_t> waypoint_, generation_;
    std::vector<uint8_t> kind_, frame_, flip_, frost_, stun_;
    std::vector<Life> life_;
    std::vector<Timer> timers_;

    // Towers.
    enum class Phase : uint8_t { Pausing, WindingUp };
    std::vector<Phase> phase_;
    std::vector<float> towerClock_, windTime_;
    std::vector<int8_t> windFrame_;
    std::vector<uint8_t> towerFlip_;
    std::vector<uint32_t> mainTarget_, mainGeneration_;
    std::vector<std::vector<uint32_t>> found_; // targets kept across the wind-up, with their generations
    std::vector<std::vector<uint32_t>> foundGeneration_;

    // Projectiles, reused.
    std::vector<Flight> flight_;
    std::vector<Shot> shot_;
    std::vector<float> t_, startX_, startY_, endX_, endY_, shotX_, shotY_, shotClock_, spin_, scale_;
    std::vector<uint32_t> boltTarget_, boltGeneration_, boltSteps_;
    std::vector<std::array<Point, 9>> boltPoints_;

    // Explosion sparks, reused.
    std::vector<float> sparkX_, sparkY_, sparkVX_, sparkVY_, sparkAge_;
};

} // namespace Bench
