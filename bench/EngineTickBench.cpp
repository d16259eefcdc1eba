/*
 * Measures one world tick in which many circle colliders move while 200 overlap queries run over
 * the grid they stand on. The benchmark fills a world with walkers and one prober, runs a few
 * ticks untimed, then times single ticks. Each walker circles the spot it was placed on, so the
 * crowd never drifts away from the queries and the load stays even.
 */
#include "engine/Physics2D.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Walks in a small circle, so its collider moves every tick.
class Walker final : public Component {
public:
    explicit Walker(float phase) : phase_(phase) {}

protected:
    void Update() override {
        phase_ += 0.02f;
        GetTransform().SetLocalPosition(
            {home_.x + std::cos(phase_) * 0.3f, home_.y + std::sin(phase_) * 0.3f, 0});
    }
    // The position must be set before this runs, since every later step is measured from this
    // point and not from the previous step.
    void Start() override { home_ = GetTransform().GetLocalPosition(); }

private:
    float phase_;
    Vector3 home_;
};

// Asks a batch of circle queries every tick, as towers do.
class Prober final : public Component {
public:
    explicit Prober(int queries) : queries_(queries) {}
    size_t found = 0;

protected:
    void Update() override {
        found = 0;
        for (int i = 0; i < queries_; ++i) {
            // Twenty centres to a row, 5 apart: query 45 lands at (25, 10).
            Vector2 centre{static_cast<float>(i % 20) * 5.0f, static_cast<float>(i / 20) * 5.0f};
            found += Physics2D::OverlapCircle(centre, 2.5f, results_);
        }
    }

private:
    int queries_;
    std::vector<Collider2D*> results_;
};

void BM_TickWithMovingColliders(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < objects; ++i) {
        GameObject* g = GameObject::Create("walker");
        g->GetTransform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        g->AddComponent<Walker>(static_cast<float>(i));
        g->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    }
    auto* prober = GameObject::Create("prober")->AddComponent<Prober>(200);
    world.Run(3); // everything started, broadphase settled
    for (auto _ : state) {
        world.Tick();
        benchmark::DoNotOptimize(prober->found);
    }
    state.counters["objects"] = objects;
}

} // namespace

BENCHMARK(BM_TickWithMovingColliders)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
