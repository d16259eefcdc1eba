#include "AllocationCounter.h"
#include "BusyLevel.h"
#include "Samples.h"
#include "Smoke.h"

#include "FramePainter.h"
#include "headless/OffscreenTarget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const int WarmUpTicks = Bench::Ticks(600);

// One frame of the busy level (argument: enemies, with 40 towers) painted at 1280x720 by the software
// renderer the headless game draws with, a tick between frames. The engine's paint (working out every
// picture of the frame, the painter's `Collect`) is timed apart from the drawing it hands to SDL
// (`Submit`, rasterised in software here, by the graphics card in a window). Reports the median and p99
// of the engine's paint, the median of the drawing, and the engine's heap allocations per frame.
void BM_PaintBusyLevel(benchmark::State& state) {
    Bench::BusyLevel level(static_cast<size_t>(state.range(0)), 40);
    Engine::OffscreenTarget target(1280, 720);
    Engine::FramePainter painter(target.Renderer(), target.Surface());
    for (int i = 0; i < WarmUpTicks; ++i) {
        level.Tick();
        level.Refill();
    }
    painter.Paint(level.World(), true); // rasterises the art once
    std::vector<double> collect, submit;
    long allocations = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        level.Tick();
        level.Refill();
        const long before = Bench::Allocations();
        const Clock::time_point t0 = Clock::now();
        painter.Collect(level.World());
        const Clock::time_point t1 = Clock::now();
        allocations += Bench::Allocations() - before;
        painter.Submit();
        const Clock::time_point t2 = Clock::now();
        collect.push_back(Bench::Micros(t1 - t0));
        submit.push_back(Bench::Micros(t2 - t1));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["engine_paint_median_us"] = Bench::Quantile(collect, 0.5);
    state.counters["engine_paint_p99_us"] = Bench::Quantile(collect, 0.99);
    state.counters["sdl_draw_median_us"] = Bench::Quantile(submit, 0.5);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(collect.size());
}
BENCHMARK(BM_PaintBusyLevel)
    ->Arg(500)
    ->ArgName("enemies")
    ->Iterations(Bench::Ticks(300))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
