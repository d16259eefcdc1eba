#include "AllocationCounter.h"
#include "BusyLevel.h"
#include "ReferenceLevel.h"
#include "Samples.h"
#include "Smoke.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace {

const int WarmUpTicks = Bench::Ticks(1800);   // half a minute: pools and buffers have grown to the crowd
const int MeasuredTicks = Bench::Ticks(3600); // a minute of play

double Mean(const std::vector<double>& samples) {
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

// One tick of level 000 with `enemies` walking enemies (argument 0) and `towers` attacking towers (argument
// 1), and one tick of the reference loop doing the same work, taken in turn so both see the same machine. The
// refills of both stay outside the timing. Reports the game's median, mean and p99 tick and its heap
// allocations per tick, the reference's median and p99, the ratio of the medians, the game's cost per
// enemy, and the kills per tick of both (equal work kills about as many).
void BM_LevelTick(benchmark::State& state) {
    const auto enemies = static_cast<size_t>(state.range(0));
    Bench::BusyLevel level(enemies, static_cast<size_t>(state.range(1)));
    Bench::ReferenceLevel reference(level.ReferenceSetup());
    for (int i = 0; i < WarmUpTicks; ++i) {
        level.Tick();
        level.Refill();
        reference.Tick();
        reference.Refill();
    }
    std::vector<double> game, tight;
    game.reserve(MeasuredTicks);
    tight.reserve(MeasuredTicks);
    long allocations = 0;
    const long refills = level.Refills(), kills = reference.Kills();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        const Clock::time_point t0 = Clock::now();
        level.Tick();
        const Clock::time_point t1 = Clock::now();
        allocations += Bench::Allocations() - before;
        reference.Tick();
        const Clock::time_point t2 = Clock::now();
        game.push_back(Bench::Micros(t1 - t0));
        tight.push_back(Bench::Micros(t2 - t1));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        level.Refill();
        reference.Refill();
    }
    if (!level.Undisturbed()) state.SkipWithError("an enemy reached the end of the road: the level changed");
    const double ticks = static_cast<double>(game.size());
    const double median = Bench::Quantile(game, 0.5), referenceMedian = Bench::Quantile(tight, 0.5);
    state.counters["median_us"] = median;
    state.counters["mean_us"] = Mean(game);
    state.counters["p99_us"] = Bench::Quantile(game, 0.99);
    state.counters["allocs/tick"] = static_cast<double>(allocations) / ticks;
    state.counters["ref_median_us"] = referenceMedian;
    state.counters["ref_p99_us"] = Bench::Quantile(tight, 0.99);
    state.counters["ratio"] = median / referenceMedian;
    state.counters["ns/enemy"] = median * 1000 / static_cast<double>(enemies);
    state.counters["kills/tick"] = static_cast<double>(level.Refills() - refills) / ticks;
    state.counters["ref_kills/tick"] = static_cast<double>(reference.Kills() - kills) / ticks;
}
BENCHMARK(BM_LevelTick)
    ->ArgsProduct({{50, 500, 2000, 5000}, {40}})
    ->ArgNames({"enemies", "towers"})
    ->Iterations(MeasuredTicks)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
