#include "core/GameStarter.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// The map is the first scene the app opens, so it carries the game's start-up.
const Engine::SceneRegistrar mapScene("Map", [](Engine::Scene&) {
    Engine::GameObject::Create("[GameStarter]")->AddComponent<Core::Game::GameStarter>();
    // The windows of the map open on this canvas.
    Engine::GameObject::Create("Canvas")->SetTag("UI");
});

const bool mapIsStartup = [] {
    Engine::Scenes::SetStartup("Map");
    return true;
}();

} // namespace
