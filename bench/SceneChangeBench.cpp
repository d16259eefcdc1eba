#include "configs/ConfigHolder.h"
#include "configs/WindowType.h"
#include "core/EventManager.h"
#include "level/LevelController.h"
#include "start/GameStarter.h"
#include "ui/WindowsController.h"

#include "FramePainter.h"
#include "headless/OffscreenTarget.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Ticks of each part of the tour, at 60 a second.
constexpr int MapTicks = 60, LevelTicks = 120, WindowTicks = 60;

// The game from its first frame on the map, into level 000 as a player's choice loads it, then with the
// settings window opened over the level: every tick drawn at 16:9 with the height of argument 1 (720 or
// 1440 lines), as a window's frames are (art not made yet is made on a worker, and a frame that misses
// some is not shown, and frames are held to 60 a second), or with every frame waiting for its art (argument 0
// set, as screenshots and the game before the worker did). Reports the first frame, the worst frame after it
// on the map, on entering the level and on opening the window (a frame is its tick and its drawing), and the
// frames left unshown. Run it on two cores: the worker is a thread.
void BM_SceneChanges(benchmark::State& state) {
    const bool wait = state.range(0) != 0;
    const int height = static_cast<int>(state.range(1)), width = height * 16 / 9;
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("pathkeep-scene-changes-" + std::to_string(::getpid()) + ".json");
    Engine::Log::SetVerbose(false);
    Engine::Assets::SetRoot(Engine::Application::DefaultAssetDir());
    for (auto _ : state) {
        // PATHKEEP_FRAME_TRACE=DIR writes every frame of the tour (tick, part, milliseconds, shown) there.
        std::FILE* trace = nullptr;
        if (const char* dir = std::getenv("PATHKEEP_FRAME_TRACE"))
            trace = std::fopen((std::filesystem::path(dir) /
                                ("frames-" + std::to_string(height) + (wait ? "-waiting.csv" : ".csv")))
                                   .c_str(),
                               "w");
        Engine::Prefs::Open(prefs);
        double first = 0, map = 0, level = 0, window = 0;
        int unshown = 0;
        {
            Engine::World world;
            Engine::OffscreenTarget target(width, height);
            Engine::FramePainter painter(target.Renderer(), target.Surface());
            world.LoadSceneAsync(Engine::Scenes::Startup(), Engine::LoadSceneMode::Single);
            using Clock = std::chrono::steady_clock;
            int tick = 0;
            auto frame = [&](const char* part, double& worst) {
                const Clock::time_point t0 = Clock::now();
                world.Tick();
                const bool complete = painter.Paint(world, true, wait || tick == 0);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                if (!complete) ++unshown;
                // A window's frame loop holds the frame rate, so the worker has a frame's time to make
                // what a frame missed; a frame not shown is not drawn and would otherwise take no time.
                if (!wait) std::this_thread::sleep_until(t0 + std::chrono::microseconds(1000000 / 60));
                if (trace)
                    std::fprintf(trace, "%d,%s,%.3f,%s\n", tick, part, ms, complete ? "shown" : "unshown");
                double& into = tick++ == 0 ? first : worst;
                into = std::max(into, ms);
            };
            for (int i = 0; i < MapTicks; ++i)
                frame("map", map);
            Core::Game::LevelController::Instance->LoadLevel(
                Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
            for (int i = 0; i < LevelTicks; ++i)
                frame("level", level);
            Core::Game::UI::WindowsController::Instance->ShowWindow(Core::Configs::WindowType::SETTINGS);
            for (int i = 0; i < WindowTicks; ++i)
                frame("window", window);
        }
        if (trace) std::fclose(trace);
        Core::Events::EventManager::Shutdown();
        Core::Game::GameStarter::isInited = false;
        Engine::Prefs::Close();
        std::filesystem::remove(prefs);
        state.counters["first_frame_ms"] = first;
        state.counters["worst_map_ms"] = map;
        state.counters["worst_level_entry_ms"] = level;
        state.counters["worst_window_ms"] = window;
        state.counters["frames_unshown"] = unshown;
    }
}
BENCHMARK(BM_SceneChanges)
    ->ArgsProduct({{0, 1}, {720, 1440}})
    ->ArgNames({"waiting", "lines"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
