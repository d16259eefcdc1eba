#include "start/GameStarter.h"

#include "analytics/AnalyticsController.h"
#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "boosters/BoostersController.h"
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/MigratorController.h"
#include "core/TimeController.h"
#include "economy/BalanceController.h"
#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "economy/LevelsProgressController.h"
#include "economy/LocksController.h"
#include "economy/PlayerProgressController.h"
#include "enemies/EnemysController.h"
#include "hud/TimelapsController.h"
#include "level/LevelController.h"
#include "start/TemplateCheck.h"
#include "towers/TowerController.h"
#include "tutorial/TutorialController.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <exception>
#include <stdexcept>

namespace Core::Game {

void GameStarter::Awake() {
    if (isInited) {
        Engine::Destroy(&GetGameObject());
        return;
    }
    Engine::DontDestroyOnLoad(GetGameObject());
    isInited = true;
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetNeverSleep(true);
    startUpSaves.emplace();
    RunStartUpStep([this] {
        CreateControllers();
        LoadConfig();
        for (auto& controller : controllers) {
            controller->Load();
            controller->Init();
            controller->PostLoad();
        }
    });
}

void GameStarter::Start() {
    if (!controllers.empty())
        RunStartUpStep([this] {
            for (auto& controller : controllers)
                controller->PostInit();
            Core::Events::EventManager::Fire(Core::Events::StartGame());
        });
}

void GameStarter::Update() {
    // A scene's components start before the controllers' update of the same tick, so the records the first
    // scene makes as it starts (the map's levels shown the first time) are in the start-up save too.
    if (startUpSaves && !(ScenesController::Instance && ScenesController::Instance->IsSwitching()))
        startUpSaves.reset();
    for (auto& controller : controllers)
        controller->Update();
}

// The one fixed creation order: a controller sees every earlier one loaded and initialised.
void GameStarter::CreateControllers() {
    Add<Core::State::MigratorController>();
    Add<Core::State::TimeController>();
    Add<UI::WindowsController>();
    Add<AnalyticsController>();
    Add<MusicController>();
    Add<SoundController>();
    Add<PlayerProgressController>();
    Add<LevelsProgressController>();
    Add<BalanceController>();
    Add<TowerController>();
    Add<ScenesController>();
    Add<LevelController>();
    Add<LocksController>();
    Add<LevelBalanceController>();
    Add<EnemysController>();
    Add<TimelapsController>();
    Add<LevelLivesController>();
    Add<TutorialController>();
    Add<BoostersController>();
}

void GameStarter::LoadConfig() {
    static constexpr const char* path = "Configs/MainConfig";
    mainConfig = Core::Configs::ConfigHolder::Load(path);
    if (!mainConfig) throw std::runtime_error(std::string("cant find main config by path: ") + path);
    mainConfig->Validate();
    mainConfig->CreateInstance();
    TD::Game::TemplateCheck::Run(*mainConfig);
}

// Half a started game is worse than none: a failing start-up pass logs its message and quits with 1, and
// the world halts at once, so no scene component runs against controllers that never started.
template <class F> void GameStarter::RunStartUpStep(F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        Engine::Application::Quit(1);
        Engine::World::Current().Halt();
    }
}

} // namespace Core::Game
