#pragma once

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameStarter.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <filesystem>
#include <memory>

// Runs the real start-up (the map scene with its GameStarter) in a fresh world, and tears the whole
// game down again so the next case starts a new process's worth of state.
class TestGame final {
public:
    explicit TestGame(const std::filesystem::path& prefsFile) {
        Engine::Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR);
        Engine::Prefs::Open(prefsFile);
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;
    ~TestGame() {
        Stop();
        Engine::Prefs::Close();
    }

    // Opens the start-up scene and runs until the controllers have had their first frame.
    Engine::World& Start() {
        world = std::make_unique<Engine::World>();
        world->LoadSceneAsync(Engine::Scenes::Startup(), Engine::LoadSceneMode::Single);
        world->Run(3);
        return *world;
    }

    // Ends the game as a process exit would; the preferences file stays.
    void Stop() {
        world.reset(); // destroys GameStarter, its controllers and the root config
        Core::Events::EventManager::Shutdown();
        Core::Game::GameStarter::isInited = false;
        Engine::Application::ResetQuit();
    }

    std::unique_ptr<Engine::World> world;
};
