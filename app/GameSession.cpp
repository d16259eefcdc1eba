#include "GameSession.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/EventTrace.h"
#include "core/GameEvents.h"
#include "economy/PlayerProgressController.h"
#include "level/LevelController.h"
#include "start/GameStarter.h"
#include "ui/FullscreenSetting.h"

#include "engine/Analytics.h"
#include "engine/AnalyticsSettings.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/DataFolderLock.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <filesystem>
#include <system_error>

namespace App {

// What the command line asks for once the game has started, taken as the game's own controls take it:
// `--clear-progress` erases everything and quits; `--open-all-levels` unlocks every level and shows the
// map; `--level` chooses a level as a player would on the map (a player far enough on sees its
// start-level window first).
class GameSession::AfterStart final {
public:
    explicit AfterStart(const Options& options)
        : clearProgress_(options.clearProgress), openAllLevels_(options.openAllLevels),
          level_(options.level) {
        if (clearProgress_ || openAllLevels_ || level_)
            startGame_ = Core::Events::EventManager::Subscribe(this, &AfterStart::OnStartGame);
    }
    AfterStart(const AfterStart&) = delete;
    AfterStart& operator=(const AfterStart&) = delete;

    void OnStartGame(const Core::Events::StartGame&) {
        startGame_.Reset();
        try {
            if (clearProgress_) {
                Core::Game::PlayerProgressController::Instance->ClearProgress();
                return;
            }
            if (openAllLevels_) Core::Game::PlayerProgressController::Instance->OpenAllLevels();
            if (level_)
                Core::Game::LevelController::Instance->TryShowStartLevelWindow(
                    Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(*level_), true);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            Engine::Application::Quit(1);
        }
    }

private:
    bool clearProgress_;
    bool openAllLevels_;
    std::optional<std::string> level_;
    Core::Events::Subscription startGame_;
};

// The process-wide services a game starts, stopped by this object's end in reverse order.
struct GameSession::Services {
    Services(const Options& options, Storage storage) {
        using namespace Engine;
        Application::ResetQuit();
        const std::filesystem::path assets = options.assets.value_or(Application::DefaultAssetDir());
        if (assets.empty())
            throw SessionError("cannot find the asset folder near the program (share/pathkeep or assets); "
                               "pass --assets DIR");
        if (std::error_code error; !std::filesystem::is_directory(assets, error))
            throw SessionError("the asset folder " + assets.string() + " does not exist");
        Assets::SetRoot(assets);
        Random::Seed(options.seed);
        if (storage == Storage::Files) {
            const std::filesystem::path dataDir = options.dataDir.value_or(Prefs::DefaultDataDir());
            // Two copies of the game on one folder would tear each other's saves.
            try {
                folderLock.emplace(dataDir);
            } catch (const DataFolderBusy& e) {
                throw SessionError(e.what());
            }
            Prefs::Open(dataDir / "prefs.json");
            const AnalyticsSettings analytics = AnalyticsSettings::FromBuildAndEnvironment();
            Analytics::Init(dataDir, analytics.url, analytics.apiKey);
        }
        if (options.traceEvents) {
            try {
                Core::Events::EventTrace::Open(*options.traceEvents);
            } catch (const std::exception& e) {
                Stop();
                throw SessionError(e.what());
            }
        }
        Audio::Init(options.headless);
    }
    ~Services() {
        Engine::Audio::Shutdown();
        Stop();
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static void Stop() {
        Core::Events::EventTrace::Close();
        Engine::Analytics::Shutdown();
        Engine::Prefs::Close();
    }

    // Held from before the store opens until after it closes.
    std::optional<Engine::DataFolderLock> folderLock;
};

GameSession::GameSession(const Options& options, Storage storage)
    : options_(options), services_(std::make_unique<Services>(options, storage)) {
    world_ = std::make_unique<Engine::World>();
    try {
        display_ = std::make_unique<Engine::Display>(
            *world_, Engine::Display::Options{options.headless, options.windowWidth, options.windowHeight});
    } catch (const Engine::DisplayError& e) {
        world_.reset();
        services_.reset();
        throw SessionError(e.what());
    }
    if (display_->HasWindow()) Core::Game::UI::FullscreenSetting::Apply();
    // The device's clock when a player watches, unless asked otherwise; a tick source everywhere else.
    const bool wall = options.clock == ClockChoice::Wall ||
                      (options.clock == ClockChoice::Default && display_->HasWindow());
    chosenClock_ = wall ? &wallClock_ : nullptr;
    UseClock(nullptr);
    afterStart_ = std::make_unique<AfterStart>(options);
    if (const std::string& first = Engine::Scenes::Startup(); !first.empty())
        world_->LoadSceneAsync(first, Engine::LoadSceneMode::Single);
}

GameSession::~GameSession() {
    afterStart_.reset();
    display_.reset();
    // The world's end destroys the starter, its controllers and the root config.
    world_.reset();
    Core::Events::EventManager::Shutdown();
    Core::Game::GameStarter::isInited = false;
    Engine::Clock::SetGame(nullptr);
    services_.reset();
    Engine::Application::ResetQuit();
}

void GameSession::UseClock(Engine::Clock* clock) { Engine::Clock::SetGame(clock ? clock : chosenClock_); }

bool GameSession::Over() const {
    return Engine::Application::IsQuitRequested() ||
           (options_.ticks && world_->TickCount() >= *options_.ticks);
}

} // namespace App
