#include "level/LevelStarter.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// The level scene: the starter that builds the road into the environment, the camera over the field, the
// screen canvas for windows and the world-space canvas for views over the field.
const Engine::SceneRegistrar gameScene("Game", [](Engine::Scene&) {
    Engine::GameObject* environment = Engine::GameObject::Create("Environment");
    auto* starter = Engine::GameObject::Create("[LevelStarter]")->AddComponent<TD::Game::LevelStarter>();
    starter->environmentTransform = environment;

    Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>()->SetOrthographicSize(5.4f);

    Engine::GameObject::Create("UI")->SetTag("UI");
    Engine::GameObject::Create("UI_DINAMIC")->SetTag("UI_DINAMIC");
});

} // namespace
