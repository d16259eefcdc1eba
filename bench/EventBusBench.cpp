/*
 * Times one event firing to ten subscribers and counts the heap allocations it makes. All
 * subscriptions happen before the timing, and the bus is shut down at the end.
 */
#include "core/EventManager.h"
#include "core/GameEvents.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

struct Listener final {
    int seen = 0;
    void OnCoins(const Core::Events::LevelBalanceChange& e) { seen += e.Coins; }
};

// Firing to ten subscribers; the "allocs" counter must stay 0 per firing in the steady state.
void FireToTenListeners(benchmark::State& state) {
    using namespace Core::Events;
    Listener listeners[10];
    for (Listener& l : listeners)
        EventManager::Subscribe(&l, Action<LevelBalanceChange>(&Listener::OnCoins, &l));
    // An untimed firing, so allocations made on first use stay out of the count; its 0 leaves the
    // sums unchanged.
    EventManager::Fire(LevelBalanceChange(0));
    long before = Bench::Allocations();
    for (auto _ : state)
        EventManager::Fire(LevelBalanceChange(1));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(listeners[0].seen);
    // Runs while the subscribed listeners, which live on this stack, still exist.
    EventManager::Shutdown();
}
BENCHMARK(FireToTenListeners);

} // namespace
