#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// Laid over the current scene while a switch is under way; nothing in it waits, so it never holds a
// switch back.
const Engine::SceneRegistrar loadingScene("Loading", [](Engine::Scene&) {
    Engine::GameObject::Create("LoadingScreen");
});

} // namespace
