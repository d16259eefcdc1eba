#pragma once

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "start/GameStarter.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// One level's stored progress.
struct StoredLevel {
    const char* id;
    int state;
    int stars;
};

// The "LEVELS_STATE" record of a start-up on the map, which records every level it shows: `first` as given,
// then every other shipped level locked, in the order of the level list.
inline std::string StoredLevels(const std::vector<StoredLevel>& first) {
    std::ifstream file(std::string(PATHKEEP_TEST_ASSET_DIR) + "/Configs/LevelsConfig.json");
    const auto config = nlohmann::json::parse(file);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StoredLevel& level : first)
        list.push_back({{"LevelId", level.id}, {"State", level.state}, {"CollectedStarsCount", level.stars}});
    for (size_t i = first.size(); i < config.at("levelsList").size(); ++i)
        list.push_back(
            {{"LevelId", config["levelsList"][i].at("id")}, {"State", 0}, {"CollectedStarsCount", -1}});
    return nlohmann::ordered_json{{"levelStatesList", list}}.dump();
}
