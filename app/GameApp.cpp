#include "GameApp.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/EventTrace.h"
#include "core/GameEvents.h"
#include "economy/PlayerProgressController.h"
#include "level/LevelController.h"

#include "engine/Analytics.h"
#include "engine/AnalyticsSettings.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace App {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int MaxCatchUpTicks = 4;
constexpr int ScriptErrorStatus = 3;

// Runs its action on every way out of a scope: services are stopped in reverse order of starting.
template <class F> struct AtExit {
    F action;
    ~AtExit() { action(); }
};
template <class F> AtExit(F) -> AtExit<F>;

// What the command line asks for once the game has started, taken as the game's own controls take it:
// `--clear-progress` erases everything and quits; `--open-all-levels` unlocks every level and shows the
// map; `--level` loads a level as a player's choice would.
class AfterStart final {
public:
    explicit AfterStart(const Options& options)
        : clearProgress_(options.clearProgress), openAllLevels_(options.openAllLevels),
          level_(options.level) {}

    bool HasWork() const { return clearProgress_ || openAllLevels_ || level_; }

    void OnStartGame(const Core::Events::StartGame&) {
        Core::Events::EventManager::Unsubscribe(
            Core::Events::Action<Core::Events::StartGame>(&AfterStart::OnStartGame, this));
        try {
            if (clearProgress_) {
                Core::Game::PlayerProgressController::Instance->ClearProgress();
                return;
            }
            if (openAllLevels_) Core::Game::PlayerProgressController::Instance->OpenAllLevels();
            if (level_)
                Core::Game::LevelController::Instance->LoadLevel(
                    Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(*level_));
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            Engine::Application::Quit(1);
        }
    }

private:
    bool clearProgress_;
    bool openAllLevels_;
    std::optional<std::string> level_;
};

bool TickLimitReached(const Options& options, const Engine::World& world) {
    return options.ticks && world.TickCount() >= *options.ticks;
}

Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Ticks at 60 Hz of wall time, drawing after the last tick of each turn at most at the target
// frame rate; a slow machine catches up a few ticks, then lets the rest go rather than spiral.
void RunPaced(Engine::Display& display, const std::function<bool()>& tick) {
    const Clock::duration tickLength = Seconds(Engine::Time::TickLength);
    Clock::time_point next = Clock::now(), lastDraw{};
    while (display.PumpEvents()) {
        Clock::time_point now = Clock::now();
        if (now < next) {
            std::this_thread::sleep_until(next);
            continue;
        }
        auto due = static_cast<int>((now - next) / tickLength) + 1;
        if (due > MaxCatchUpTicks) {
            due = MaxCatchUpTicks;
            next = now - tickLength * (MaxCatchUpTicks - 1);
        }
        Clock::duration drawGap =
            Seconds(1.0 / std::max(1, Engine::Application::TargetFrameRate())) - Seconds(0.002);
        for (int i = 0; i < due; ++i) {
            bool draw = i == due - 1 && Clock::now() - lastDraw >= drawGap;
            if (draw) lastDraw = Clock::now();
            display.SetDrawing(draw);
            if (!tick()) return;
            next += tickLength;
        }
    }
}

} // namespace

int RunGame(const Options& options) {
    using namespace Engine;
    Application::ResetQuit();
    Assets::SetRoot(options.assets.value_or(Application::DefaultAssetDir()));
    Random::Seed(options.seed);
    std::filesystem::path dataDir = options.dataDir.value_or(Prefs::DefaultDataDir());
    Prefs::Open(dataDir / "prefs.json");
    AnalyticsSettings analytics = AnalyticsSettings::FromBuildAndEnvironment();
    Analytics::Init(dataDir, analytics.url, analytics.apiKey);
    AtExit stopAnalytics{[] { Analytics::Shutdown(); }};

    if (options.traceEvents) {
        try {
            Core::Events::EventTrace::Open(*options.traceEvents);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            return 1;
        }
    }

    Audio::Init(options.headless);
    // Declared before the world, so the world's sources let go of their clips before the device closes.
    AtExit closeAudio{[] { Audio::Shutdown(); }};

    World world;
    std::unique_ptr<Display> display;
    std::optional<InputScript> script;
    try {
        display = std::make_unique<Display>(
            world, Display::Options{options.headless, options.windowWidth, options.windowHeight});
    } catch (const DisplayError& e) {
        Log::Error(e.what());
        return 1;
    }
    try {
        if (options.script) script = InputScript::Load(*options.script);
    } catch (const ScriptError& e) {
        Log::Error(e.what());
        return ScriptErrorStatus;
    }
    if (script)
        script->SetScreenshotWriter([&](const std::filesystem::path& file) {
            display->SaveScreenshot(file);
            Log::Info("screenshot written to " + file.string());
        });
    AfterStart afterStart(options);
    if (afterStart.HasWork())
        Core::Events::EventManager::Subscribe(&afterStart, Core::Events::Action<Core::Events::StartGame>(
                                                               &AfterStart::OnStartGame, &afterStart));
    if (const std::string& first = Scenes::Startup(); !first.empty())
        world.LoadSceneAsync(first, LoadSceneMode::Single);

    auto tick = [&] {
        if (Application::IsQuitRequested() || TickLimitReached(options, world)) return false;
        if (script && !script->BeforeTick()) return false;
        world.Tick();
        return true;
    };
    int status = 0;
    try {
        if (display->HasWindow())
            RunPaced(*display, tick);
        else
            while (tick()) {
            }
        status = Application::ExitCode();
    } catch (const ScriptError& e) {
        Log::Error(e.what());
        status = ScriptErrorStatus;
    }
    if (options.screenshot) {
        try {
            display->SaveScreenshot(*options.screenshot);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            if (status == 0) status = 1;
        }
    }
    Core::Events::EventTrace::Close();
    return status;
}

} // namespace App
