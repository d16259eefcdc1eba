#include "GameSession.h"

#include "FramePacer.h"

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
#include "engine/World.h"

#include <string>
#include <utility>

namespace App {
namespace {

constexpr int ScriptErrorStatus = 3;

} // namespace

// What the command line asks for once the game has started, taken as the game's own controls take it:
// `--clear-progress` erases everything and quits; `--open-all-levels` unlocks every level and shows the
// map; `--level` loads a level as a player's choice would.
class AfterStart final {
public:
    explicit AfterStart(const Options& options)
        : clearProgress_(options.clearProgress), openAllLevels_(options.openAllLevels),
          level_(options.level) {
        Core::Events::EventManager::Subscribe(
            this, Core::Events::Action<Core::Events::StartGame>(&AfterStart::OnStartGame, this));
    }

    static bool HasWork(const Options& options) {
        return options.clearProgress || options.openAllLevels || options.level;
    }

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

GameSession::GameSession(const Options& options) : options_(options) {
    using namespace Engine;
    Application::ResetQuit();
    Assets::SetRoot(options.assets.value_or(Application::DefaultAssetDir()));
    Random::Seed(options.seed);
    std::filesystem::path dataDir = options.dataDir.value_or(Prefs::DefaultDataDir());
    Prefs::Open(dataDir / "prefs.json");
    AnalyticsSettings analytics = AnalyticsSettings::FromBuildAndEnvironment();
    Analytics::Init(dataDir, analytics.url, analytics.apiKey);

    if (options.traceEvents) {
        try {
            Core::Events::EventTrace::Open(*options.traceEvents);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            failure_ = 1;
            return;
        }
    }

    Audio::Init(options.headless);
    world_ = std::make_unique<World>();
    try {
        display_ = std::make_unique<Engine::Display>(
            *world_, Engine::Display::Options{options.headless, options.windowWidth, options.windowHeight});
    } catch (const DisplayError& e) {
        Log::Error(e.what());
        failure_ = 1;
        return;
    }
    try {
        if (options.script) script_ = std::make_unique<InputScript>(InputScript::Load(*options.script));
    } catch (const ScriptError& e) {
        Log::Error(e.what());
        failure_ = ScriptErrorStatus;
        return;
    }
    if (script_)
        script_->SetScreenshotWriter([this](const std::filesystem::path& file) {
            display_->SaveScreenshot(file);
            Log::Info("screenshot written to " + file.string());
        });
    if (AfterStart::HasWork(options)) afterStart_ = std::make_unique<AfterStart>(options);
    if (const std::string& first = Scenes::Startup(); !first.empty())
        world_->LoadSceneAsync(first, LoadSceneMode::Single);
}

GameSession::~GameSession() {
    Core::Events::EventTrace::Close();
    afterStart_.reset();
    script_.reset();
    display_.reset();
    // The world's sources let go of their clips before the sound device closes.
    world_.reset();
    Engine::Audio::Shutdown();
    Engine::Analytics::Shutdown();
}

bool GameSession::Tick() {
    using namespace Engine;
    if (Application::IsQuitRequested() || (options_.ticks && world_->TickCount() >= *options_.ticks))
        return false;
    try {
        if (script_ && !script_->BeforeTick()) return false;
    } catch (const ScriptError& e) {
        Log::Error(e.what());
        scriptFailure_ = ScriptErrorStatus;
        return false;
    }
    world_->Tick();
    return true;
}

bool GameSession::RunTurn(FramePacer& pacer, int due) {
    for (int i = 0; i < due; ++i) {
        display_->SetDrawing(
            pacer.Draws(i == due - 1, FramePacer::Clock::now(), Engine::Application::TargetFrameRate()));
        if (!Tick()) return false;
    }
    return true;
}

int GameSession::Finish() {
    int status = scriptFailure_.value_or(Engine::Application::ExitCode());
    if (options_.screenshot) {
        try {
            display_->SaveScreenshot(*options_.screenshot);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            if (status == 0) status = 1;
        }
    }
    return status;
}

} // namespace App
