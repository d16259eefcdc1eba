#include "content/TutorialHints.h"

#include "content/UiLayout.h"
#include "tutorial/ArrowAnimation.h"
#include "tutorial/SelectTowerCursor.h"
#include "tutorial/TowerChoiceAim.h"
#include "tutorial/TowerPlaceCursor.h"
#include "tutorial/TutorialLaucher.h"
#include "ui/ImageAnimation.h"
#include "ui/SpriteRendererAnimation.h"

#include "engine/Image.h"
#include "engine/SpriteRenderer.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace TD::Game::Content {

namespace {

using Core::Configs::TutorialStep;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Tutorial::ArrowAnimation;
using Tutorial::TutorialLaucher;

// Above the towers and their menus.
constexpr int ArrowOrder = 60;
// A field arrow, about a thumb's width on a phone; its tip is at the bottom.
constexpr Vector2 ArrowSize{0.75f, 1.0f};

std::vector<Engine::Sprite> ArrowFrames(const char* name = "arrow") {
    const std::string path = std::string("Art/Tutorial/") + name;
    return {Engine::Sprite(path + "_0.svg"), Engine::Sprite(path + "_1.svg")};
}

TutorialLaucher* Launcher(GameObject& object, TutorialStep step, TutorialStep condition) {
    auto* launcher = object.AddComponent<TutorialLaucher>();
    launcher->stepName = step;
    launcher->conditionName = condition;
    return launcher;
}

Engine::Transform* FindDescendant(Engine::Transform& parent, std::string_view name) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::Transform& child = parent.GetChild(i);
        if (child.GetGameObject().GetName() == name) return &child;
        if (Engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

// A pointing arrow on the field whose tip sits `tip` away from its launcher, turned `degrees` from
// pointing down, hopping `hop` towards what it points at.
UI::SpriteAnimation* FieldArrow(GameObject& launcher, Vector3 tip, float degrees, Vector3 hop) {
    GameObject* arrow = GameObject::Create("Arrow", &launcher.GetTransform());
    const float radians = degrees * Engine::Mathf::Deg2Rad;
    // The sprite's middle is half its height behind the tip, along where it points.
    const Vector3 back{-std::sin(radians) * ArrowSize.y * 0.5f, std::cos(radians) * ArrowSize.y * 0.5f, 0};
    arrow->GetTransform().SetLocalPosition(tip + back);
    arrow->GetTransform().SetLocalRotation(degrees);
    const std::vector<Engine::Sprite> frames = ArrowFrames();
    auto* renderer = arrow->AddComponent<Engine::SpriteRenderer>(frames[0], ArrowSize);
    renderer->SetSortingOrder(ArrowOrder);
    auto* animation = arrow->AddComponent<UI::SpriteRendererAnimation>(renderer);
    animation->sprites = frames;
    arrow->AddComponent<ArrowAnimation>()->endPosition = hop;
    return animation;
}

} // namespace

void BuildMapTutorial(Vector3 firstLevel) {
    GameObject* level = GameObject::Create("Tutorial: choose a level");
    level->GetTransform().SetPosition(firstLevel);
    Launcher(*level, TutorialStep::MAP_SELECT_LEVEL, TutorialStep::NONE)->arrow =
        FieldArrow(*level, {0, 1.0f, 0}, 0, {0, -0.3f, 0});
}

void BuildLevelTutorial(GameObject& environment, GameObject& canvas) {
    GameObject* place = GameObject::Create("Tutorial: tap a tower place");
    Launcher(*place, TutorialStep::LEVEL_SELECT_TOWER_PLACE, TutorialStep::MAP_SELECT_LEVEL)->arrow =
        FieldArrow(*place, {0, 0.35f, 0}, 0, {0, -0.3f, 0});
    auto* placeCursor = place->AddComponent<Tutorial::TowerPlaceCursor>();
    placeCursor->arrowTransform = place;
    placeCursor->environment = &environment;

    // The build menu's hint stands beside the menu and points, from its aim, at a kind that can be bought.
    GameObject* tower = GameObject::Create("Tutorial: choose a tower");
    GameObject* aim = GameObject::Create("Aim", &tower->GetTransform());
    UI::SpriteAnimation* towerArrow = FieldArrow(*aim, {}, -90, {-0.3f, 0, 0});
    Launcher(*tower, TutorialStep::LEVEL_SELECT_TOWER, TutorialStep::LEVEL_SELECT_TOWER_PLACE)->arrow =
        towerArrow;
    tower->AddComponent<Tutorial::SelectTowerCursor>()->arrowTransform = tower;
    auto* towerAim = tower->AddComponent<Tutorial::TowerChoiceAim>();
    towerAim->aim = aim;
    towerAim->arrow = towerArrow;

    Engine::Transform* button = FindDescendant(canvas.GetTransform(), "PlayPauseButton");
    if (!button) return;
    // The button stands at the top edge, so its hint points at it from the left.
    GameObject* wave = UiLayout::Node("Tutorial: start the wave", *button, {128, 96}, {-160, 0});
    GameObject* picture =
        UiLayout::Picture("Arrow", wave->GetTransform(), "Art/Tutorial/arrow_right_0.svg", {128, 96});
    auto* animation = picture->AddComponent<UI::ImageAnimation>(picture->GetComponent<Engine::Image>());
    animation->sprites = ArrowFrames("arrow_right");
    picture->AddComponent<ArrowAnimation>()->endPosition = {30, 0, 0};
    Launcher(*wave, TutorialStep::LEVEL_START_WAVE, TutorialStep::LEVEL_SELECT_TOWER)->arrow = animation;
}

} // namespace TD::Game::Content
