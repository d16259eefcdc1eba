/*
 * Registers the "Map" scene and names it as the startup scene; the scene itself is built wholly in
 * code when its builder runs. The builder loads the map config, hands it to BuildLandscape for the
 * land, the trail and the castle, then calls BuildSelector for each level spot. The helpers share
 * no variables, but they do share one scale of sorting orders, from -31 for the outer land up to
 * 20 for the locked text, so a new sprite has to find its place on that scale. Later steps use
 * objects from earlier ones: the camera scroller needs the levels holder, and the hotkeys receive
 * the settings button once it exists.
 */
#include "configs/MapConfig.h"
#include "content/FieldLayout.h"
#include "content/TutorialHints.h"
#include "content/UiLayout.h"
#include "hud/Hotkeys.h"
#include "map/LevelSelector.h"
#include "map/LevelSelectorStars.h"
#include "map/LevelsHolder.h"
#include "map/MapCameraScroller.h"
#include "map/MapStarter.h"
#include "start/GameStarter.h"
#include "touch/ClickFromCamera.h"
#include "touch/MainSceneCamera.h"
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

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace TD::Game::Map;
using Engine::GameObject;
using Engine::Sprite;
using Engine::SpriteRenderer;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using LevelState = ViewSettings::LevelState;

// In world units, and equal to a stone's width of 0.42, so stones on a level leg meet edge to
// edge, while on an upright leg their height of 0.28 leaves gaps of 0.14.
constexpr float PathStoneStep = 0.42f;

// Returns the object rather than its renderer, so a caller can both parent things to it and fetch
// the SpriteRenderer for a pivot or a flip.
GameObject* MakeSprite(const char* name, Transform& parent, const char* art, Vector3 at, Vector2 size,
                       int order) {
    GameObject* object = TD::Game::Content::FieldLayout::Child(parent.GetGameObject(), name, at);
    TD::Game::Content::FieldLayout::AddSprite(*object, art, size, order);
    return object;
}

void BuildLandscape(const Core::Configs::MapConfig& map) {
    using Core::Configs::MapConfig;
    Transform& landscape = GameObject::Create("Landscape")->GetTransform();
    for (size_t i = 0; i < map.Lands().size(); ++i) {
        // The added half puts x at the middle of the land: the third one (i = 2) lies 2.5 widths
        // from LandStart.
        const float x = map.LandStart() + MapConfig::LandWidth * (static_cast<float>(i) + 0.5f);
        // A hair wider than its step, so no seam shows between neighbours.
        MakeSprite("Land", landscape, map.Lands()[i].c_str(), {x, 0},
                   {MapConfig::LandWidth + 0.04f, MapConfig::LandHeight}, -30);
        // The same land above and below the trail for a screen taller than 16:9, up to a phone held upright.
        for (int row : {-2, -1, 1, 2}) {
            GameObject* above =
                MakeSprite("Land", landscape, map.Lands()[i].c_str(),
                           {x, MapConfig::LandHeight * static_cast<float>(row)},
                           {MapConfig::LandWidth + 0.04f, MapConfig::LandHeight + 0.04f}, -31);
            // Mirrors the land in a checkerboard, so neighbouring copies differ. With i = 0 and
            // row = -1 the remainder is -1, not 1, which is why the test is against zero.
            above->GetComponent<SpriteRenderer>()->SetFlipX((static_cast<int>(i) + row) % 2 != 0);
        }
    }
    // Stepping stones at even spacing along each leg of the trail.
    Transform& path = GameObject::Create("Path", &landscape)->GetTransform();
    const std::vector<Core::Configs::Point> trail = map.Trail();
    // Distance from the start of the next leg to its first stone. It keeps the spacing even across
    // a bend instead of starting afresh at each corner.
    float carry = 0;
    for (size_t i = 0; i + 1 < trail.size(); ++i) {
        const Vector2 from{trail[i].x, trail[i].y}, to{trail[i + 1].x, trail[i + 1].y};
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // A leg of zero length never enters the loop, as carry is not negative, so the division by
        // length below is never by zero.
        for (float along = carry; along < length; along += PathStoneStep) {
            const float t = along / length;
            MakeSprite("Stone", path, "Art/Map/path_stone.svg",
                       {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, {0.42f, 0.28f}, -20);
            // Overwritten on each stone, so the last one decides. On a first leg of length 1.0 the
            // stones fall at 0, 0.42 and 0.84, which leaves 0.84 + 0.42 - 1.0 = 0.26 as the start
            // on the next leg.
            carry = along + PathStoneStep - length;
        }
    }
    // Order -15 draws the castle over the stones (-20) but under the ground patches of the levels
    // (-10).
    MakeSprite("Castle", landscape, "Art/Map/castle.svg", {map.Castle().x, map.Castle().y}, {3.0f, 3.0f},
               -15);
}

// Builds one level's marker and wires its parts into a LevelSelector on the root, beside the
// collider. All parts are children of the root and placed relative to it, so moving the spot moves
// the whole marker. The number is both the object's name and the text shown, and counts from 1.
void BuildSelector(Transform& holder, int number, Core::Configs::Point spot) {
    GameObject* root = GameObject::Create("Level " + std::to_string(number), &holder);
    root->GetTransform().SetLocalPosition({spot.x, spot.y});
    root->AddComponent<Engine::BoxCollider2D>()->SetSize({1.8f, 1.9f});
    Transform& at = root->GetTransform();

    // Ground and flag begin with the same pictures as their LOCKED entries below, so a marker
    // looks locked until another state's sprite is set.
    GameObject* ground = MakeSprite("Ground", at, "Art/Map/ground_locked.svg", {0, -0.1f}, {2.0f, 1.2f}, -10);
    GameObject* flag = MakeSprite("Flag", at, "Art/Map/flag_locked.svg", {-0.75f, -0.1f}, {0.8f, 1.2f}, -5);
    // The pivot is a fraction of the picture's size, so with 0.8 by 1.2 units the flag is held
    // 0.16 and 0.06 units in from its corner and not by its middle.
    flag->GetComponent<SpriteRenderer>()->SetPivot({0.2f, 0.05f});

    // The number on a small world canvas over the ground patch.
    GameObject* label = GameObject::Create("Number", &at);
    label->GetTransform().SetLocalPosition({-0.2f, -0.05f});
    // One step above the flag (-5) and below the stars (0), so the number stays readable where the
    // flag overlaps it.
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
        // Gives -0.45, 0 and 0.45, so the row is centred under the marker, and the middle star
        // hangs 0.08 lower to form a shallow arc. The list keeps them from left to right.
        const float x = (static_cast<float>(i) - 1) * 0.45f;
        stars->activeStars.emplace_back(MakeSprite("Star", starsObject->GetTransform(), "Art/UI/star.svg",
                                                   {x, i == 1 ? -0.08f : 0.0f}, {0.42f, 0.42f}, 0));
    }

    // Over the flag, a world canvas of its own, above the map's figures.
    GameObject* warning = GameObject::Create("LockedText", &at);
    warning->GetTransform().SetLocalPosition({0, 1.2f});
    warning->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(20);
    warning->AddComponent<Engine::RectTransform>(Vector2{420, 50});
    // The inner AddComponent runs first, as its result is the argument: the Text has to exist
    // before the TextAnimation that drives it. It starts empty, so nothing shows over the flag at
    // first.
    auto* lockedText =
        warning->AddComponent<TD::Game::UI::TextAnimation>(warning->AddComponent<Engine::Text>("", 34));
    lockedText->punchPosition = {0, 1.7f, 0};

    auto* selector = root->AddComponent<LevelSelector>();
    selector->lockedText = lockedText;
    selector->levelText = numberText;
    selector->flagSpriteRenderer = flag->GetComponent<SpriteRenderer>();
    selector->groundSpriteRendere = ground->GetComponent<SpriteRenderer>();
    selector->stars = stars;
    // Each LevelState used here has one entry in both lists; a new state needs its picture added
    // to the flag and to the ground alike.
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

    const Core::Configs::MapConfig map = Core::Configs::MapConfig::Load();
    const std::vector<Core::Configs::Point> spots = map.LevelSpots();
    // Stops the build early with the config's path in the message, because spots[0] is read below
    // for the tutorial and for the camera's start.
    if (spots.empty()) throw std::runtime_error("config " + std::string(map.Path) + ": no level spots");
    BuildLandscape(map);
    GameObject* holder = GameObject::Create("Levels");
    for (size_t i = 0; i < spots.size(); ++i)
        BuildSelector(holder->GetTransform(), static_cast<int>(i) + 1, spots[i]);
    // Added once its selectors exist, which it gathers when created.
    auto* levelsHolder = holder->AddComponent<LevelsHolder>();
    TD::Game::Content::BuildMapTutorial(spots[0].World());

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Opens on the first level's column but at height 0, the middle row of the land, whatever the
    // height of that level's spot.
    camera->GetTransform().SetPosition({spots[0].x, 0});
    camera->AddComponent<Engine::Camera>()->SetOrthographicSize(5.4f);
    auto* scroller = camera->AddComponent<MapCameraScroller>();
    scroller->levelsHolder = levelsHolder;
    // The limits come from the same config as the land, so a map made longer there needs no change
    // here.
    scroller->boundsX = {map.CameraMinX(), map.CameraMaxX()};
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
    // Hotkeys was created near the top, before there was any button, so its settings field is
    // filled only now.
    keys->settings = Layout::IconButton("SettingsButton", corner->GetTransform(), "Art/UI/round_button.svg",
                                        "Art/UI/icon_settings.svg", {112, 112}, {});
    keys->settings->GetGameObject().AddComponent<Core::Game::UI::SettingsButton>();
    Engine::Instantiate("UI/SaveProblemBanner");
});

// Runs during static initialisation, after mapScene above, since variables in one source file are
// initialised in order. The name must match the registered one exactly; the returned value only
// gives the constant something to hold.
const bool mapIsStartup = [] {
    Engine::Scenes::SetStartup("Map");
    return true;
}();

} // namespace
