#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// The level scene. Its builder is filled by the level code (the level's starter and road); what is here
// already is the two canvases every level scene carries: "UI" for the windows and "UI_DINAMIC" for the
// views over the game field.
const Engine::SceneRegistrar gameScene("Game", [](Engine::Scene&) {
    Engine::GameObject::Create("Canvas")->SetTag("UI");
    Engine::GameObject::Create("DinamicCanvas")->SetTag("UI_DINAMIC");
});

} // namespace
