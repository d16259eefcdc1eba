#include "LevelPlay.h"
#include "LevelStudy.h"

#include "engine/Application.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace LevelBot;

PlaySetup Setup(const char* level) {
    PlaySetup setup;
    setup.levelId = level;
    setup.assets = Engine::Application::DefaultAssetDir();
    return setup;
}

// One whole play of level 000 as the bot makes it: a fresh game in this process, three towers bought
// through taps, every wave called, to the win.
void BM_LevelBotWinsLevel000(benchmark::State& state) {
    const PlaySetup setup = Setup("000");
    const LevelFacts facts = ReadLevel(setup);
    Plan plan;
    for (int place : facts.PlacesByReach())
        if (plan.steps.size() < 3)
            plan.steps.push_back({Step::Kind::Build, place, facts.towers.front().type});
    int64_t ticks = 0;
    for (auto _ : state) {
        const PlayResult result = PlayLevel(setup, facts, plan, {});
        if (!result.Won()) state.SkipWithError("the plan no longer wins level 000");
        ticks += result.ticks;
    }
    state.counters["levels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelBotWinsLevel000)->Unit(benchmark::kMillisecond);

// The bot's study of a level, its early-stopped plays included, as make balance runs it (fewer plays).
void BM_LevelBotStudy(benchmark::State& state) {
    static const char* const levels[] = {"000", "001", "002"};
    const PlaySetup setup = Setup(levels[state.range(0)]);
    StudySettings settings;
    settings.searchPlays = 30;
    settings.randomBuilds = 10;
    const auto scratch =
        std::filesystem::temp_directory_path() / ("levelbot-bench-" + std::to_string(::getpid()));
    int64_t plays = 0;
    for (auto _ : state)
        plays += StudyLevel(setup, settings, scratch).plays;
    std::filesystem::remove_all(scratch);
    state.counters["levels/s"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelBotStudy)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
