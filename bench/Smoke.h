#pragma once

#include <algorithm>
#include <cstdlib>

namespace Bench {

/// Whether the program runs as the tests' smoke run (PATHKEEP_BENCH_SMOKE is set): it then only shows that
/// its benchmarks still run, so their lengths shrink to a few ticks.
inline bool Smoke() {
    static const bool smoke = std::getenv("PATHKEEP_BENCH_SMOKE") != nullptr;
    return smoke;
}

/// `ticks`, or a few of them in the smoke run.
inline int Ticks(int ticks) { return Smoke() ? std::min(ticks, 5) : ticks; }

} // namespace Bench
