/*
 * Plays the level as plain loops over parallel arrays, one slot per enemy, tower or shot, as a
 * yardstick for the game's own tick. Towers search, wind up and strike; a strike does its damage
 * at once, and the shot it fires only flies. Enemy slots are reused: walking turns to dying, then
 * gone, and Refill, called between ticks, puts a new enemy there. Target lists, timers and bolts
 * therefore keep a generation beside the index, which Alive checks. Spawns, bolts and sparks draw
 * from one random state, so the order of draws shapes the run.
 */
#include "ReferenceLevel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Bench {
namespace {

// The game's own numbers, so both sides do the same work.
constexpr float TickLength = 1.0f / 60.0f;
constexpr float MaxDistanceDelta = 0.0175f;
constexpr float Slowed = 0.3f;
constexpr float Reached = 0.02f;
constexpr float ColliderRadius = 0.4f; // a 1.6 circle under the enemy's 0.25 root scale, offset up by as much
constexpr float RunFrame = 0.18f;      // seconds per running frame of take 0; takes 1 and 2 are 12 % slower
constexpr float FadeDelay = 1.0f, FadeLength = 0.5f, DestroyDelay = 1.5f;
constexpr float AttackFrame = 0.06f;
constexpr int ReleaseFrame = 3, AttackFrames = 5;
// Flight progress per second: 5 adds about 0.083 a tick and arrives in about 12 ticks, 2 takes
// about 30. The order must match the values of Shot.
constexpr float Rates[] = {5, 5, 2, 0}; // by shot
constexpr float BombLinger = 0.45f, KnightShrink = 0.1f, KnightSpin = 0.1f, BoltStep = 0.05f;
constexpr int BoltSteps = 3, BoltSegments = 8;
constexpr float BoltJaggedness = 0.25f;
constexpr int Sparks = 16;
constexpr float SparkLife = 0.45f, SparkSpeed = 3.0f;
// Clocks are sums of rounded steps; this slack lets one that falls a hair short of its limit still
// end on that tick.
constexpr float TimeEpsilon = 1e-6f;

// Fast at first, slow at the end: 0.5 gives 0.75.
float OutQuad(float u) { return 1 - (1 - u) * (1 - u); }

} // namespace

ReferenceLevel::ReferenceLevel(Setup setup) : setup_(std::move(setup)) {
    const size_t n = setup_.enemies;
    for (auto* v : {&x_, &y_, &step_, &factor_, &animTime_, &framePeriod_, &dieClock_, &alpha_, &fill_,
                    &lastX_, &lastY_})
        v->assign(n, 0);
    health_.assign(n, 0);
    maxHealth_.assign(n, 0);
    waypoint_.assign(n, 0);
    generation_.assign(n, 0);
    for (auto* v : {&kind_, &frame_, &flip_, &frost_, &stun_})
        v->assign(n, 0);
    // Starting as gone lets the Refill at the end spawn the whole crowd.
    life_.assign(n, Life::Gone);
    timers_.reserve(4 * setup_.towers.size());

    const size_t towers = setup_.towers.size();
    phase_.assign(towers, Phase::Pausing);
    towerClock_.resize(towers);
    for (size_t t = 0; t < towers; ++t)
        towerClock_[t] = setup_.towers[t].startDelay;
    windTime_.assign(towers, 0);
    windFrame_.assign(towers, -2); // idle
    towerFlip_.assign(towers, 0);
    mainTarget_.assign(towers, 0);
    // Generations start at 0, so this matches no enemy and the first search has no earlier target
    // to prefer.
    mainGeneration_.assign(towers, UINT32_MAX);
    found_.resize(towers);
    foundGeneration_.resize(towers);
    for (size_t i = 0; i < towers; ++i) {
        found_[i].reserve(n);
        foundGeneration_[i].reserve(n);
    }
    for (auto* v : {&sparkX_, &sparkY_, &sparkVX_, &sparkVY_, &sparkAge_})
        v->reserve(64 * Sparks);
    Refill();
}

// Dying enemies keep their slot until their fade is over, so only gone ones are replaced, and a
// second call in a row changes nothing.
void ReferenceLevel::Refill() {
    for (size_t slot = 0; slot < life_.size(); ++slot)
        if (life_[slot] == Life::Gone) Spawn(slot);
}

void ReferenceLevel::Spawn(size_t slot) {
    auto next = [this] {
        // Xorshift: a state of 0 would stay 0, so the seed must be nonzero.
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        return random_;
    };
    // Needs at least two road points and a path that holds them all. With five points the segment
    // is 0 to 3; a fraction of 0.25 between (0, 0) and (4, 0) puts the enemy at (1, 0), heading
    // for the segment's far end.
    const size_t segment = next() % (setup_.roadLength - 1);
    const float t = static_cast<float>(next() % 1000) / 1000.0f;
    const Point a = setup_.path[segment], b = setup_.path[segment + 1];
    const uint8_t kind = static_cast<uint8_t>(next() % setup_.kinds.size());
    const EnemyKind& k = setup_.kinds[kind];
    x_[slot] = lastX_[slot] = a.x + (b.x - a.x) * t;
    y_[slot] = lastY_[slot] = a.y + (b.y - a.y) * t;
    waypoint_[slot] = static_cast<uint32_t>(segment + 1);
    kind_[slot] = kind;
    // Distance per tick, not per second, which is why MoveEnemies has no use for its time
    // argument.
    step_[slot] = k.speed * MaxDistanceDelta;
    factor_[slot] = 1;
    health_[slot] = maxHealth_[slot] = k.health;
    fill_[slot] = 1;
    // Gives 0.18, 0.2016 or 0.2232 seconds a frame.
    framePeriod_[slot] = RunFrame * (1 + 0.12f * static_cast<float>(next() % 3));
    animTime_[slot] = 0;
    frame_[slot] = 0;
    alpha_[slot] = 1;
    dieClock_[slot] = 0;
    frost_[slot] = stun_[slot] = 0;
    life_[slot] = Life::Walking;
}

// The order matters. Towers pick targets from positions before this tick's move, and a kill starts
// its fade clock in the same tick. Shots fly last, so a new one moves at once and bolts follow
// targets that have already moved. Sparks born then first age on the next tick.
void ReferenceLevel::Tick() {
    const float dt = TickLength;
    tickClock_ += dt;
    CountTimers();
    AnimateEnemies(dt);
    RunTowers(dt);
    FadeDying(dt);
    BurstParticles(dt);
    MoveEnemies(dt);
    FlyShots(dt);
}

// Also true for a dying enemy, so callers that want walkers only must check life_ as well.
bool ReferenceLevel::Alive(uint32_t enemy, uint32_t generation) const {
    return generation_[enemy] == generation && life_[enemy] != Life::Gone;
}

// Once more than a second of the tick clock has passed, every timer counts it; the ones that end restore the
// walk, even while a later slow or stun would still run.
void ReferenceLevel::CountTimers() {
    const double diff = tickClock_ - lastSecond_;
    if (diff <= 1.0) return;
    lastSecond_ = tickClock_;
    for (size_t i = 0; i < timers_.size();) {
        Timer& timer = timers_[i];
        // A timer gets the whole interval even if it began midway. A span of 1.5 ends on the
        // second count, which can come anywhere from about one to two seconds after the hit.
        timer.counted += static_cast<float>(diff);
        if (timer.counted < timer.span) {
            ++i;
            continue;
        }
        if (Alive(timer.enemy, timer.generation)) {
            factor_[timer.enemy] = 1;
            frost_[timer.enemy] = stun_[timer.enemy] = 0;
        }
        // The last timer fills the gap, so the index stays put and that timer is counted next.
        timer = timers_.back();
        timers_.pop_back();
    }
}

void ReferenceLevel::AnimateEnemies(float dt) {
    const size_t n = life_.size();
    for (size_t i = 0; i < n; ++i) {
        if (life_[i] != Life::Walking) continue;
        // The walk cycle slows with the enemy and freezes during a stun, when the factor is 0.
        animTime_[i] += dt * factor_[i];
        while (animTime_[i] >= framePeriod_[i]) {
            animTime_[i] -= framePeriod_[i];
            frame_[i] ^= 1;
        }
        // The facing follows sideways moves only.
        const float dx = x_[i] - lastX_[i], dy = y_[i] - lastY_[i];
        // The strict comparison keeps the old facing for an enemy that has not moved. The last
        // position is stored only on a sideways move, so vertical travel adds up until then.
        if (std::fabs(dx) > 0.001f * std::sqrt(dx * dx + dy * dy)) {
            flip_[i] = dx < 0;
            lastX_[i] = x_[i];
            lastY_[i] = y_[i];
        }
    }
}

void ReferenceLevel::MoveEnemies(float) {
    const size_t n = life_.size();
    const Point* path = setup_.path.data();
    const size_t last = setup_.path.size();
    for (size_t i = 0; i < n; ++i) {
        if (life_[i] != Life::Walking || waypoint_[i] >= last) continue;
        const Point target = path[waypoint_[i]];
        // At speed 1 this is 0.0175, slowed 0.00525, and 0 under a stun.
        const float maxDelta = step_[i] * factor_[i];
        float dx = target.x - x_[i], dy = target.y - y_[i];
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Snapping to the target prevents overshoot and keeps a distance of 0 away from the
        // division below.
        if (distance <= maxDelta || distance == 0) {
            x_[i] = target.x;
            y_[i] = target.y;
        } else {
            x_[i] += dx / distance * maxDelta;
            y_[i] += dy / distance * maxDelta;
        }
        dx = target.x - x_[i];
        dy = target.y - y_[i];
        // Being near is enough, and one tick passes at most one waypoint. After the last one the
        // index equals the path size and the enemy stands still.
        if (dx * dx + dy * dy <= Reached * Reached) ++waypoint_[i];
    }
}

void ReferenceLevel::FadeDying(float dt) {
    const size_t n = life_.size();
    for (size_t i = 0; i < n; ++i) {
        if (life_[i] != Life::Dying) continue;
        dieClock_[i] += dt;
        // Opaque for the first second, then gone over half a second: at 1.25 the eased progress is
        // 0.75, so alpha is 0.25.
        if (dieClock_[i] >= FadeDelay)
            alpha_[i] = 1 - OutQuad(std::min(1.0f, (dieClock_[i] - FadeDelay) / FadeLength));
        if (dieClock_[i] + TimeEpsilon >= DestroyDelay) {
            life_[i] = Life::Gone;
            // Outdates every index and generation pair still held by timers, towers and bolts, so
            // none of them touches the enemy that takes this slot next.
            ++generation_[i];
        }
    }
}

void ReferenceLevel::RunTowers(float dt) {
    for (size_t t = 0; t < setup_.towers.size(); ++t) {
        // The attack frames: entered on the tick after the trigger, released on the fourth.
        bool released = false;
        // The wind frame is -2 when idle, -1 when Search has just triggered an attack, and 0 to 4
        // while the attack plays.
        if (windFrame_[t] == -1) {
            windFrame_[t] = 0;
            windTime_[t] = 0;
        }
        if (windFrame_[t] >= 0) {
            windTime_[t] += dt;
            while (windFrame_[t] >= 0 && windTime_[t] >= AttackFrame) {
                windTime_[t] -= AttackFrame;
                // Three frames of 0.06 make 0.18 seconds, so the release comes on the 11th tick of
                // the animation. The remaining frames play on while the tower already pauses.
                if (++windFrame_[t] == ReleaseFrame) released = true;
                if (windFrame_[t] >= AttackFrames) windFrame_[t] = -2;
            }
        }
        if (phase_[t] == Phase::WindingUp && released) {
            Strike(t);
            phase_[t] = Phase::Pausing;
            towerClock_[t] = setup_.towers[t].pause;
            continue;
        }
        if (phase_[t] != Phase::Pausing) continue;
        towerClock_[t] -= dt;
        if (towerClock_[t] <= TimeEpsilon) Search(t);
    }
}

void ReferenceLevel::Search(size_t t) {
    const Tower& tower = setup_.towers[t];
    std::vector<uint32_t>& found = found_[t];
    std::vector<uint32_t>& generations = foundGeneration_[t];
    found.clear();
    generations.clear();
    const uint32_t main = mainTarget_[t];
    // The previous target is put first if it still walks within the radius, so the tower stays on
    // it. The scan below lists it again, because its wider reach covers this one.
    if (Alive(main, mainGeneration_[t]) && life_[main] == Life::Walking) {
        const float dx = x_[main] - tower.position.x, dy = y_[main] - tower.position.y;
        if (dx * dx + dy * dy <= tower.radius * tower.radius) {
            found.push_back(main);
            generations.push_back(mainGeneration_[t]);
        }
    }
    const float reach = (tower.radius + ColliderRadius) * (tower.radius + ColliderRadius);
    const size_t n = life_.size();
    for (size_t i = 0; i < n; ++i) {
        if (life_[i] != Life::Walking) continue;
        // The collider's centre sits one collider radius above the enemy's position, and touching
        // its edge is enough, hence the larger reach.
        const float dx = x_[i] - tower.position.x, dy = y_[i] + ColliderRadius - tower.position.y;
        if (dx * dx + dy * dy > reach) continue;
        found.push_back(static_cast<uint32_t>(i));
        generations.push_back(generation_[i]);
    }
    // Only the ones the attack can hurt, unless every one is immune.
    size_t kept = 0;
    for (size_t k = 0; k < found.size(); ++k)
        if (!(setup_.kinds[kind_[found[k]]].immune & tower.attack)) {
            found[kept] = found[k];
            generations[kept++] = generations[k];
        }
    // With nothing kept, nothing was overwritten, so the list of immune enemies stands and the
    // tower still attacks: they take no damage or stun, but the slow and the shot still apply.
    if (kept > 0) {
        found.resize(kept);
        generations.resize(kept);
    }
    if (found.empty()) {
        towerClock_[t] = tower.pause;
        return;
    }
    towerFlip_[t] = x_[found[0]] < tower.position.x;
    windFrame_[t] = -1;
    phase_[t] = Phase::WindingUp;
}

// Works from the list made when the wind-up began, without measuring range again, so an enemy that
// has since walked out is still hit. A target count of 0 or less hits nobody.
void ReferenceLevel::Strike(size_t t) {
    const Tower& tower = setup_.towers[t];
    const std::vector<uint32_t>& found = found_[t];
    const std::vector<uint32_t>& generations = foundGeneration_[t];
    const size_t count = std::min(found.size(), static_cast<size_t>(std::max(0, tower.targets)));
    for (size_t k = 0; k < count; ++k) {
        mainTarget_[t] = found[0];
        mainGeneration_[t] = generations[0];
        const uint32_t e = found[k];
        // An enemy that died during the wind-up but is still fading passes this check: it takes no
        // damage, yet a shot flies at it.
        if (!Alive(e, generations[k])) continue;
        const bool immune = setup_.kinds[kind_[e]].immune & tower.attack;
        if (life_[e] == Life::Walking && !immune) {
            health_[e] -= tower.damage;
            fill_[e] = static_cast<float>(health_[e]) / static_cast<float>(maxHealth_[e]);
            if (health_[e] <= 0) {
                life_[e] = Life::Dying;
                dieClock_[e] = 0;
                coins_ += setup_.kinds[kind_[e]].coins;
                ++kills_;
            }
        }
        if (tower.stun > 0 && !immune) {
            factor_[e] = 0;
            stun_[e] = 1;
            timers_.push_back({e, generation_[e], tower.stun, 0});
        }
        // Comes after the stun, so a tower with both leaves the enemy at the slowed factor rather
        // than 0.
        if (tower.slow > 0) {
            factor_[e] = Slowed;
            frost_[e] = 1;
            timers_.push_back({e, generation_[e], tower.slow, 0});
        }
        // One bomb stands for the whole strike, while the damage above reaches each target.
        if (tower.shot == Shot::Bomb && k > 0) continue;
        Fire(t, e);
    }
}

void ReferenceLevel::Fire(size_t t, uint32_t enemy) {
    const Tower& tower = setup_.towers[t];
    // Takes the first free slot and grows the arrays only when there is none. They must all grow
    // together, as one index reads them all.
    size_t s = 0;
    while (s < flight_.size() && flight_[s] != Flight::Free)
        ++s;
    if (s == flight_.size()) {
        flight_.push_back(Flight::Free);
        shot_.push_back(Shot::Arrow);
        for (auto* v :
             {&t_, &startX_, &startY_, &endX_, &endY_, &shotX_, &shotY_, &shotClock_, &spin_, &scale_})
            v->push_back(0);
        boltTarget_.push_back(0);
        boltGeneration_.push_back(0);
        boltSteps_.push_back(0);
        boltPoints_.emplace_back();
    }
    flight_[s] = Flight::Flying;
    shot_[s] = tower.shot;
    startX_[s] = shotX_[s] = tower.shootPoint.x;
    startY_[s] = shotY_[s] = tower.shootPoint.y;
    // The end point is fixed at launch; only a bolt updates it later.
    endX_[s] = x_[enemy];
    endY_[s] = y_[enemy];
    t_[s] = 0;
    shotClock_[s] = 0;
    spin_[s] = 0;
    scale_[s] = 1;
    boltTarget_[s] = enemy;
    boltGeneration_[s] = generation_[enemy];
    boltSteps_[s] = 0;
}

// Cubic Hermite curve over keys sorted by time, held flat outside the first and last key. Tangents
// are slopes, so they are scaled by the span. Keys (0, 0) and (1, 0) with tangents 4 and -4 give
// 0.5 + 0.5 = 1 at time 0.5.
float ReferenceLevel::CurveAt(Shot shot, float time) const {
    const std::vector<Key>& keys = setup_.curves[static_cast<size_t>(shot)];
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t b = 1;
    // Stops at the latest on the last key, and leaves the time above the key before, so the span
    // is never 0.
    while (keys[b].time < time)
        ++b;
    const Key& k0 = keys[b - 1];
    const Key& k1 = keys[b];
    const float span = k1.time - k0.time, s = (time - k0.time) / span, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * span * k0.outTangent +
           (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * span * k1.inTangent;
}

void ReferenceLevel::FlyShots(float dt) {
    for (size_t s = 0; s < flight_.size(); ++s) {
        if (flight_[s] == Flight::Free) continue;
        const Shot shot = shot_[s];
        if (shot == Shot::Knight) {
            spin_[s] += dt;
            const float u = std::fmod(spin_[s], KnightSpin) / KnightSpin;
            (void)OutQuad(u); // the spin's angle, which only drawing reads
        }
        if (shot == Shot::Bolt) {
            // The far end follows the target three times, and the line re-forms every tick.
            shotClock_[s] += dt;
            // A step takes about three ticks, so a bolt lives for about nine. A target that is
            // gone leaves the end where it was.
            if (shotClock_[s] + TimeEpsilon >= BoltStep) {
                shotClock_[s] = 0;
                if (Alive(boltTarget_[s], boltGeneration_[s])) {
                    endX_[s] = x_[boltTarget_[s]];
                    endY_[s] = y_[boltTarget_[s]];
                }
                if (++boltSteps_[s] >= BoltSteps) flight_[s] = Flight::Free;
            }
            const float dx = endX_[s] - startX_[s], dy = endY_[s] - startY_[s];
            const float len = std::sqrt(dx * dx + dy * dy);
            // Unit normal of the line, or zero when both ends coincide.
            const float sx = len > 0 ? -dy / len : 0, sy = len > 0 ? dx / len : 0;
            for (int i = 0; i <= BoltSegments; ++i) {
                const float f = static_cast<float>(i) / BoltSegments;
                random_ ^= random_ << 13;
                random_ ^= random_ >> 17;
                random_ ^= random_ << 5;
                // The top 24 random bits give 0 to 1, stretched to -1 to 1 and scaled: 0.75
                // becomes 0.5, then 0.125. Both ends stay fixed.
                const float offset =
                    (i == 0 || i == BoltSegments)
                        ? 0
                        : (static_cast<float>(random_ >> 8) / (1u << 24) * 2 - 1) * BoltJaggedness;
                boltPoints_[s][static_cast<size_t>(i)] = {startX_[s] + dx * f + sx * offset,
                                                          startY_[s] + dy * f + sy * offset};
            }
            continue;
        }
        if (flight_[s] == Flight::Landed) {
            shotClock_[s] += dt;
            if (shot == Shot::Knight) scale_[s] = 1 - OutQuad(std::min(1.0f, shotClock_[s] / KnightShrink));
            const float linger = shot == Shot::Bomb ? BombLinger : KnightShrink;
            if (shotClock_[s] + TimeEpsilon >= linger) flight_[s] = Flight::Free;
            continue;
        }
        // Tested before moving, so a shot spends one tick at its end point before it lands.
        if (t_[s] >= 1) {
            if (shot == Shot::Arrow) {
                flight_[s] = Flight::Free;
                continue;
            }
            flight_[s] = Flight::Landed;
            shotClock_[s] = 0;
            if (shot == Shot::Bomb)
                for (int i = 0; i < Sparks; ++i) {
                    random_ ^= random_ << 13;
                    random_ ^= random_ >> 17;
                    random_ ^= random_ << 5;
                    const float angle = static_cast<float>(random_ >> 8) / (1u << 24) * 6.2831853f;
                    // The low byte sets the speed, from 1.5 to just under 3, and the other bits
                    // the angle, so one draw serves both.
                    const float speed = SparkSpeed * (0.5f + static_cast<float>(random_ & 0xff) / 512.0f);
                    sparkX_.push_back(shotX_[s]);
                    sparkY_.push_back(shotY_[s]);
                    sparkVX_.push_back(std::cos(angle) * speed);
                    sparkVY_.push_back(std::sin(angle) * speed);
                    sparkAge_.push_back(0);
                }
            continue;
        }
        t_[s] += Rates[static_cast<size_t>(shot)] * dt;
        // Progress may pass 1 on the last step; the clamp keeps the shot from flying beyond its
        // end.
        const float along = std::clamp(t_[s], 0.0f, 1.0f);
        shotX_[s] = startX_[s] + (endX_[s] - startX_[s]) * along;
        shotY_[s] = startY_[s] + (endY_[s] - startY_[s]) * along + CurveAt(shot, t_[s]);
    }
}

// Moves live sparks forward over the expired ones in one pass. The write index never passes the
// read index, so nothing unread is lost, and the five arrays stay aligned.
void ReferenceLevel::BurstParticles(float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < sparkAge_.size(); ++i) {
        sparkAge_[i] += dt;
        if (sparkAge_[i] >= SparkLife) continue;
        sparkX_[kept] = sparkX_[i] + sparkVX_[i] * dt;
        sparkY_[kept] = sparkY_[i] + sparkVY_[i] * dt;
        sparkVX_[kept] = sparkVX_[i];
        sparkVY_[kept] = sparkVY_[i];
        sparkAge_[kept++] = sparkAge_[i];
    }
    for (auto* v : {&sparkX_, &sparkY_, &sparkVX_, &sparkVY_, &sparkAge_})
        v->resize(kept);
}

} // namespace Bench
