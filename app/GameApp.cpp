#include "GameApp.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/EventTrace.h"
#include "core/GameEvents.h"
#include "level/LevelController.h"

#include "engine/Analytics.h"
#include "engine/AnalyticsSettings.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <thread>

namespace App {
namespace {

// Runs its action on every way out of a scope: services are stopped in reverse order of starting.
template <class F> struct AtExit {
    F action;
    ~AtExit() { action(); }
};

// `--level`: once the game has started, the level is loaded as a player's choice would load it.
class LevelJump final {
public:
    explicit LevelJump(std::string levelId) : levelId_(std::move(levelId)) {}

    void OnStartGame(const Core::Events::StartGame&) {
        Core::Events::EventManager::Unsubscribe(
            Core::Events::Action<Core::Events::StartGame>(&LevelJump::OnStartGame, this));
        try {
            const auto& levelInfo = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(levelId_);
            Core::Game::LevelController::Instance->LoadLevel(levelInfo);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            Engine::Application::Quit(1);
        }
    }

private:
    std::string levelId_;
};

bool TickLimitReached(const Options& options, const Engine::World& world) {
    return options.ticks && world.TickCount() >= *options.ticks;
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
    std::optional<LevelJump> levelJump;
    if (options.level) {
        levelJump.emplace(*options.level);
        Core::Events::EventManager::Subscribe(
            &*levelJump, Core::Events::Action<Core::Events::StartGame>(&LevelJump::OnStartGame, &*levelJump));
    }
    if (const std::string& first = Scenes::Startup(); !first.empty())
        world.LoadSceneAsync(first, LoadSceneMode::Single);

    auto next = std::chrono::steady_clock::now();
    while (!Application::IsQuitRequested() && !TickLimitReached(options, world)) {
        world.Tick();
        if (!options.headless) {
            // Paced at the tick rate; a slow machine catches up a few ticks, never spirals.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(Time::TickLength));
            auto now = std::chrono::steady_clock::now();
            if (next < now - std::chrono::milliseconds(100)) next = now;
            std::this_thread::sleep_until(next);
        }
    }
    Core::Events::EventTrace::Close();
    return Application::ExitCode();
}

} // namespace App
