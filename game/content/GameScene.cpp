#include "content/LevelHud.h"
#include "content/TutorialHints.h"
#include "hud/Hotkeys.h"
#include "hud/HudDock.h"
#include "hud/WavePreview.h"
#include "level/LevelStarter.h"
#include "touch/ClickFromCamera.h"
#include "touch/MainSceneCamera.h"

#include "engine/RectTransform.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace {

// The level scene: the starter that builds the road into the environment, the camera over the field, the
// "UI" canvas for the HUD, the booster buttons and the windows, the event system that routes the pointer
// to them, and the world-space "UI_DINAMIC" canvas for the views over the field.
const Engine::SceneRegistrar gameScene("Game", [](Engine::Scene&) {
    Engine::GameObject* environment = Engine::GameObject::Create("Environment");
    auto* starter = Engine::GameObject::Create("[LevelStarter]")->AddComponent<TD::Game::LevelStarter>();
    starter->environmentTransform = environment;

    Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>()->SetOrthographicSize(5.4f);
    camera->AddComponent<TD::Game::MainSceneCamera>();
    camera->AddComponent<TD::Game::ClickFromCamera>();

    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->SetTag("UI");
    canvas->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::ScreenSpace);
    const TD::Game::Content::LevelHudParts buttons = TD::Game::Content::BuildLevelHud(canvas->GetTransform());
    Engine::GameObject* boosters = Engine::Instantiate("UI/BoostersUIPanel", &canvas->GetTransform());
    buttons.dock->panels.push_back(
        {boosters->GetComponent<Engine::RectTransform>(), TD::Game::UI::HudPlacement::Corner::Bottom});
    buttons.dock->field = environment;
    buttons.wavePreview->field = environment;
    Engine::GameObject* dinamicCanvas = Engine::GameObject::Create("DinamicCanvas");
    dinamicCanvas->SetTag("UI_DINAMIC");
    // Its panels lie over the road, under the tower places, towers, enemies and menus.
    dinamicCanvas->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(2);
    Engine::GameObject* input = Engine::GameObject::Create("EventSystem");
    input->AddComponent<Engine::EventSystem>();
    auto* keys = input->AddComponent<TD::Game::UI::Hotkeys>();
    keys->startWave = buttons.startWave;
    keys->speedUp = buttons.speedUp;
    keys->pause = buttons.pause;
    keys->field = environment;
    Engine::Instantiate("Level/RangePreview");
    Engine::Instantiate("UI/SaveProblemBanner");
    // Last, so the start-wave button already stands on the canvas.
    TD::Game::Content::BuildLevelTutorial(*environment, *canvas);
});

} // namespace
