#include "content/FieldLayout.h"
#include "content/TutorialHints.h"
#include "content/UiLayout.h"
#include "core/GameStarter.h"
#include "map/LevelSelector.h"
#include "map/LevelSelectorStars.h"
#include "map/LevelsHolder.h"
#include "map/MapCameraScroller.h"
#include "map/MapStarter.h"
#include "touch/ClickFromCamera.h"
#include "touch/MainSceneCamera.h"
#include "ui/Hotkeys.h"
#include "ui/SettingsButton.h"
#include "ui/TextAnimation.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"

#include <array>
#include <cmath>
#include <string>

namespace {

using namespace TD::Game::Map;
using Engine::GameObject;
using Engine::Sprite;
using Engine::SpriteRenderer;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using LevelState = ViewSettings::LevelState;

// One world unit is 100 art pixels, so a landscape piece covers exactly one 16:9 screen.
constexpr Vector2 LandscapeSize{19.2f, 10.8f};
// From one half-screen left of the lowest camera bound to beyond the highest, for wide screens too.
constexpr float LandscapeStart = -14.0f;
constexpr int LandscapePieces = 5;
constexpr float PathStoneStep = 0.42f;

// The levels of the campaign, placed by hand along the path, first to last.
constexpr std::array<Vector2, 3> LevelSpots{{{0.0f, -1.2f}, {4.6f, 1.3f}, {9.4f, -0.8f}}};
// The path winds on beyond the levels towards the castle at its end.
constexpr std::array<Vector2, 17> PathPoints{{{-13.5f, -2.6f},
                                              {-7.0f, -1.9f},
                                              {-3.2f, -2.2f},
                                              {0.0f, -1.2f},
                                              {4.6f, 1.3f},
                                              {9.4f, -0.8f},
                                              {14.0f, 1.4f},
                                              {18.8f, -1.1f},
                                              {23.6f, 1.5f},
                                              {28.4f, -1.2f},
                                              {33.2f, 1.3f},
                                              {38.0f, -0.9f},
                                              {42.8f, 1.4f},
                                              {47.6f, -1.0f},
                                              {52.4f, 0.9f},
                                              {56.4f, -0.4f},
                                              {59.6f, 0.2f}}};

GameObject* MakeSprite(const char* name, Transform& parent, const char* art, Vector3 at, Vector2 size,
                       int order) {
    GameObject* object = TD::Game::Content::FieldLayout::Child(parent.GetGameObject(), name, at);
    TD::Game::Content::FieldLayout::AddSprite(*object, art, size, order);
    return object;
}

void BuildLandscape() {
    Transform& landscape = GameObject::Create("Landscape")->GetTransform();
    for (int i = 0; i < LandscapePieces; ++i) {
        const char* art = i % 2 == 0 ? "Art/Map/land_meadow.svg" : "Art/Map/land_lake.svg";
        const float x = LandscapeStart + LandscapeSize.x * (static_cast<float>(i) + 0.5f);
        // A hair wider than its step, so no seam shows between neighbours.
        MakeSprite("Land", landscape, art, {x, 0}, {LandscapeSize.x + 0.04f, LandscapeSize.y}, -30);
        // Meadows above and below the trail for a screen taller than 16:9, up to a phone held upright.
        for (int row : {-2, -1, 1, 2}) {
            GameObject* meadow = MakeSprite("Land", landscape, "Art/Map/land_meadow.svg",
                                            {x, LandscapeSize.y * static_cast<float>(row)},
                                            {LandscapeSize.x + 0.04f, LandscapeSize.y + 0.04f}, -31);
            meadow->GetComponent<SpriteRenderer>()->SetFlipX((i + row) % 2 != 0);
        }
    }
    // Stepping stones at even spacing along each leg of the path.
    Transform& path = GameObject::Create("Path", &landscape)->GetTransform();
    float carry = 0;
    for (size_t i = 0; i + 1 < PathPoints.size(); ++i) {
        const Vector2 from = PathPoints[i], to = PathPoints[i + 1];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        for (float along = carry; along < length; along += PathStoneStep) {
            const float t = along / length;
            MakeSprite("Stone", path, "Art/Map/path_stone.svg",
                       {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, {0.42f, 0.28f}, -20);
            carry = along + PathStoneStep - length;
        }
    }
    MakeSprite("Castle", landscape, "Art/Map/castle.svg", {61.0f, 1.4f}, {3.0f, 3.0f}, -15);
}

void BuildSelector(Transform& holder, int number, Vector2 spot) {
    GameObject* root = GameObject::Create("Level " + std::to_string(number), &holder);
    root->GetTransform().SetLocalPosition({spot.x, spot.y});
    root->AddComponent<Engine::BoxCollider2D>()->SetSize({1.8f, 1.9f});
    Transform& at = root->GetTransform();

    GameObject* ground = MakeSprite("Ground", at, "Art/Map/ground_locked.svg", {0, -0.1f}, {2.0f, 1.2f}, -10);
    GameObject* flag = MakeSprite("Flag", at, "Art/Map/flag_locked.svg", {-0.75f, -0.1f}, {0.8f, 1.2f}, -5);
    flag->GetComponent<SpriteRenderer>()->SetPivot({0.2f, 0.05f});

    // The number on a small world canvas over the ground patch.
    GameObject* label = GameObject::Create("Number", &at);
    label->GetTransform().SetLocalPosition({-0.2f, -0.05f});
    label->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(-4);
    label->AddComponent<Engine::RectTransform>(Vector2{90, 70});
    GameObject* text = GameObject::Create("Text", &label->GetTransform());
    text->AddComponent<Engine::RectTransform>(Vector2{90, 70});
    auto* numberText =
        text->AddComponent<Engine::Text>(std::to_string(number), 52, Engine::Color::FromHex(0x4a2f1a));

    GameObject* starsObject = GameObject::Create("Stars", &at);
    starsObject->GetTransform().SetLocalPosition({0, -0.85f});
    auto* stars = starsObject->AddComponent<LevelSelectorStars>();
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * 0.45f;
        stars->activeStars.emplace_back(MakeSprite("Star", starsObject->GetTransform(), "Art/UI/star.svg",
                                                   {x, i == 1 ? -0.08f : 0.0f}, {0.42f, 0.42f}, 0));
    }

    // Over the flag, a world canvas of its own, above the map's figures.
    GameObject* warning = GameObject::Create("LockedText", &at);
    warning->GetTransform().SetLocalPosition({0, 1.2f});
    warning->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(20);
    warning->AddComponent<Engine::RectTransform>(Vector2{420, 50});
    auto* lockedText =
        warning->AddComponent<TD::Game::UI::TextAnimation>(warning->AddComponent<Engine::Text>("", 34));
    lockedText->punchPosition = {0, 1.7f, 0};

    auto* selector = root->AddComponent<LevelSelector>();
    selector->lockedText = lockedText;
    selector->levelText = numberText;
    selector->flagSpriteRenderer = flag->GetComponent<SpriteRenderer>();
    selector->groundSpriteRendere = ground->GetComponent<SpriteRenderer>();
    selector->stars = stars;
    selector->flagSettings = {{LevelState::LOCKED, Sprite("Art/Map/flag_locked.svg")},
                              {LevelState::READY, Sprite("Art/Map/flag_ready.svg")},
                              {LevelState::COMPLETED, Sprite("Art/Map/flag_completed.svg")}};
    selector->groundSettings = {{LevelState::LOCKED, Sprite("Art/Map/ground_locked.svg")},
                                {LevelState::READY, Sprite("Art/Map/ground_ready.svg")},
                                {LevelState::COMPLETED, Sprite("Art/Map/ground_completed.svg")}};
}

// The map is the first scene the app opens, so it carries the game's start-up.
const Engine::SceneRegistrar mapScene("Map", [](Engine::Scene&) {
    GameObject::Create("[GameStarter]")->AddComponent<Core::Game::GameStarter>();
    GameObject::Create("[MapStarter]")->AddComponent<MapStarter>();
    GameObject* input = GameObject::Create("EventSystem");
    input->AddComponent<Engine::EventSystem>();
    auto* keys = input->AddComponent<TD::Game::UI::Hotkeys>();

    BuildLandscape();
    GameObject* holder = GameObject::Create("Levels");
    for (size_t i = 0; i < LevelSpots.size(); ++i)
        BuildSelector(holder->GetTransform(), static_cast<int>(i) + 1, LevelSpots[i]);
    // Added once its selectors exist, which it gathers when created.
    auto* levelsHolder = holder->AddComponent<LevelsHolder>();
    TD::Game::Content::BuildMapTutorial({LevelSpots[0].x, LevelSpots[0].y});

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({LevelSpots[0].x, 0});
    camera->AddComponent<Engine::Camera>()->SetOrthographicSize(5.4f);
    camera->AddComponent<MapCameraScroller>()->levelsHolder = levelsHolder;
    camera->AddComponent<TD::Game::MainSceneCamera>();
    camera->AddComponent<TD::Game::ClickFromCamera>();

    // The windows of the map open on this canvas, below the settings button in the top right corner.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetTag("UI");
    canvas->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::ScreenSpace);
    canvas->AddComponent<Engine::RectTransform>();
    namespace Layout = TD::Game::Content::UiLayout;
    GameObject* corner = Layout::Node("TopRight", canvas->GetTransform(), {112, 112}, {-90, -90}, {1, 1});
    Layout::CrystalsBalance(canvas->GetTransform(), {150, -64}, {0, 1});
    keys->settings = Layout::IconButton("SettingsButton", corner->GetTransform(), "Art/UI/round_button.svg",
                                        "Art/UI/icon_settings.svg", {112, 112}, {});
    keys->settings->GetGameObject().AddComponent<Core::Game::UI::SettingsButton>();
    Engine::Instantiate("UI/SaveProblemBanner");
});

const bool mapIsStartup = [] {
    Engine::Scenes::SetStartup("Map");
    return true;
}();

} // namespace
