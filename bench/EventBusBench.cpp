#include "core/EventManager.h"
#include "core/GameEvents.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace {

std::atomic<long> allocations{0};

struct Listener final {
    int seen = 0;
    void OnCoins(const Core::Events::LevelBalanceChange& e) { seen += e.Coins; }
};

// Firing to ten subscribers; the "allocs" counter must stay 0 per firing in the steady state.
void FireToTenListeners(benchmark::State& state) {
    using namespace Core::Events;
    Listener listeners[10];
    for (Listener& l : listeners) EventManager::Subscribe(&l, Action<LevelBalanceChange>(&Listener::OnCoins, &l));
    EventManager::Fire(LevelBalanceChange(0));
    long before = allocations.load();
    for (auto _ : state) EventManager::Fire(LevelBalanceChange(1));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(listeners[0].seen);
    EventManager::Shutdown();
}
BENCHMARK(FireToTenListeners);

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
