#include "content/FieldLayout.h"
#include "content/TowerPivotTemplate.h"

#include "configs/AttackType.h"
#include "configs/ConfigJson.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "level/EnemySpawnPoint.h"
#include "level/EnemySpawnPointView.h"
#include "level/GroundFill.h"
#include "level/InvulnerabilityCard.h"
#include "level/Road.h"
#include "level/RoadSurface.h"
#include "level/SpawnPanelLayout.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace FieldLayout = TD::Game::Content::FieldLayout;

using Core::Configs::ConfigJson;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* ArrowTemplate = "Level/PathArrow";
constexpr const char* PanelTemplate = "Level/EnemySpawnPointView";
// Half the field a level is authored for; a road's end on its edge runs on out of any wider view.
constexpr Vector2 FieldHalf{9.6f, 5.4f};
constexpr float EdgeReach = 0.4f;
constexpr float RunOut = 30;
constexpr float RoadWidth = 0.9f;
constexpr float RoadBorder = 0.12f;
constexpr Color RoadBorderTint = Color::FromHex(0x8a6a44);

struct Point {
    float x = 0, y = 0;
    friend void from_json(const nlohmann::json& json, Point& point) {
        ConfigJson::ExpectFields(json, {"x", "y"});
        point.x = ConfigJson::Read<float>(json, "x");
        point.y = ConfigJson::Read<float>(json, "y");
    }
    Vector3 World() const { return {x, y, 0}; }
};

struct SpawnPath {
    std::vector<Point> path; // the spawn point, then its waypoints, in world units
    friend void from_json(const nlohmann::json& json, SpawnPath& spawn) {
        ConfigJson::ExpectFields(json, {"path"});
        spawn.path = ConfigJson::Read<std::vector<Point>>(json, "path");
        if (spawn.path.size() < 2)
            throw Core::Configs::ConfigFieldError("path", "needs the spawn point and a waypoint");
    }
};

struct Scenery {
    std::string art;
    Point at;
    float size = 1;
    friend void from_json(const nlohmann::json& json, Scenery& item) {
        ConfigJson::ExpectFields(json, {"art", "at", "size"});
        item.art = ConfigJson::Read<std::string>(json, "art");
        item.at = ConfigJson::Read<Point>(json, "at");
        item.size = ConfigJson::ReadAtLeast<float>(json, "size", 0.0f);
    }
};

struct RoadData {
    std::string ground;
    std::vector<SpawnPath> spawnPoints;
    std::vector<Point> towerPlaces;
    std::vector<Scenery> scenery;
    friend void from_json(const nlohmann::json& json, RoadData& road) {
        ConfigJson::ExpectFields(json, {"ground", "spawnPoints", "towerPlaces", "scenery"});
        road.ground = ConfigJson::Read<std::string>(json, "ground");
        road.spawnPoints = ConfigJson::Read<std::vector<SpawnPath>>(json, "spawnPoints");
        road.towerPlaces = ConfigJson::Read<std::vector<Point>>(json, "towerPlaces");
        road.scenery = ConfigJson::Read<std::vector<Scenery>>(json, "scenery");
    }
};

SpriteRenderer* Sprite(Engine::Transform& parent, const char* name, std::string art, Vector3 at, Vector2 size,
                       int order) {
    return FieldLayout::AddSprite(*FieldLayout::Child(parent.GetGameObject(), name, at), std::move(art), size,
                                  order);
}

bool OnFieldEdge(Vector3 p) {
    return std::abs(p.x) >= FieldHalf.x - EdgeReach || std::abs(p.y) >= FieldHalf.y - EdgeReach;
}

// The path as drawn: an end on the field's edge goes on straight, away from the field, far enough to leave
// any view, so a wide screen never shows the road beginning in the grass.
std::vector<Vector3> DrawnPath(const std::vector<Point>& path) {
    std::vector<Vector3> drawn;
    for (const Point& point : path)
        drawn.push_back(point.World());
    auto runOut = [](Vector3 end, Vector3 before) {
        const Vector3 away = end - before;
        const float length = away.Magnitude();
        return length > 0 ? end + away * (RunOut / length) : end;
    };
    if (drawn.size() >= 2 && OnFieldEdge(drawn.front()))
        drawn.insert(drawn.begin(), runOut(drawn[0], drawn[1]));
    if (drawn.size() >= 2 && OnFieldEdge(drawn.back()))
        drawn.push_back(runOut(drawn.back(), drawn[drawn.size() - 2]));
    return drawn;
}

// One layer of the road: a stretched strip per segment and a round joint at every bend. The surface is
// laid over a wider, darker copy of itself, so the bends show no seams and the road keeps a clean edge.
void LayRoadLayer(Engine::Transform& parent, const std::vector<Vector3>& path, float width, int order,
                  Color tint) {
    for (size_t i = 0; i < path.size(); ++i) {
        Sprite(parent, "Joint", "Art/Level/road_joint.svg", path[i], {width, width}, order)->SetColor(tint);
        if (i == 0) continue;
        const Vector3 a = path[i - 1], b = path[i];
        SpriteRenderer* strip = Sprite(parent, "Strip", "Art/Level/road.svg", (a + b) * 0.5f,
                                       {Vector3::Distance(a, b), width}, order);
        strip->SetColor(tint);
        strip->GetTransform().SetLocalRotation(std::atan2(b.y - a.y, b.x - a.x) * Engine::Mathf::Rad2Deg);
    }
}

void BuildRoad(GameObject& root, const std::string& dataPath) {
    const RoadData road = ConfigJson::LoadAsset<RoadData>(dataPath);
    root.AddComponent<TD::Game::Road>();
    Engine::Transform& rootTransform = root.GetTransform();
    // Small tiles rather than one picture of the field: they stay sharp, and any window, wide or tall, is
    // covered with ground.
    GameObject::Create("Ground", &rootTransform)->AddComponent<TD::Game::GroundFill>()->art = road.ground;
    GameObject* surface = GameObject::Create("Surface", &rootTransform);
    auto* drawnRoad = surface->AddComponent<TD::Game::RoadSurface>();
    for (const SpawnPath& spawn : road.spawnPoints) {
        const std::vector<Vector3> drawn = DrawnPath(spawn.path);
        LayRoadLayer(surface->GetTransform(), drawn, RoadWidth + 2 * RoadBorder, 0, RoadBorderTint);
        for (size_t i = 1; i < drawn.size(); ++i)
            drawnRoad->stretches.push_back({drawn[i - 1], drawn[i], RoadWidth / 2 + RoadBorder});
    }
    for (const SpawnPath& spawn : road.spawnPoints)
        LayRoadLayer(surface->GetTransform(), DrawnPath(spawn.path), RoadWidth, 1, Color::White());
    for (const Scenery& item : road.scenery)
        Sprite(rootTransform, "Scenery", item.art, item.at.World(), {item.size, item.size}, 2);
    for (const Point& place : road.towerPlaces)
        TD::Game::BuildTowerPivot(
            *FieldLayout::Child(rootTransform.GetGameObject(), "TowerPlace", place.World()));
    for (size_t i = 0; i < road.spawnPoints.size(); ++i) {
        const std::vector<Point>& path = road.spawnPoints[i].path;
        GameObject* point = GameObject::Create("SpawnPoint" + std::to_string(i), &rootTransform);
        point->GetTransform().SetLocalPosition(path[0].World());
        auto* spawnPoint = point->AddComponent<TD::Game::EnemySpawnPoint>();
        spawnPoint->arrowOrigin = ArrowTemplate;
        spawnPoint->enemySpawnPointViewOrigin = PanelTemplate;
        for (size_t k = 1; k < path.size(); ++k) {
            GameObject* wayPoint = GameObject::Create("WayPoint" + std::to_string(k), &point->GetTransform());
            wayPoint->GetTransform().SetLocalPosition(path[k].World() - path[0].World());
        }
    }
}

// The roads in use, each built from its data file under assets/Roads.
const bool roadsRegistered = [] {
    for (const char* type : {"VAR1", "VAR2", "VAR3"})
        Engine::Templates::Register(
            std::string("Roads/") + type,
            [path = std::string("Roads/") + type](GameObject& root) { BuildRoad(root, path); });
    return true;
}();

const Engine::TemplateRegistrar arrow(ArrowTemplate, [](GameObject& root) {
    root.AddComponent<SpriteRenderer>(Engine::Sprite("Art/Level/path_arrow.svg"), Vector2(0.4f, 0.4f))
        ->SetSortingOrder(4);
});

GameObject* UiObject(Engine::Transform& parent, const char* name, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>(size)->SetAnchoredPosition(position);
    return object;
}

// The panel over a path before a wave, a world canvas of its own laid out in reference pixels (100 per
// world unit): the caption, a card per attack type with its icon and how many coming enemies it will not
// hurt, and the countdown gauge; it keeps to the size of what it shows.
const Engine::TemplateRegistrar panel(PanelTemplate, [](GameObject& root) {
    root.AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace);
    root.AddComponent<RectTransform>(Vector2(420, 270));
    auto* view = root.AddComponent<TD::Game::EnemySpawnPointView>();
    root.AddComponent<Engine::Image>(Engine::Sprite("Art/UI/spawn_panel.svg"));
    auto* fit = root.AddComponent<TD::Game::SpawnPanelLayout>();
    Engine::Transform& layout = root.GetTransform();
    GameObject* caption = UiObject(layout, "ImmuneText", {440, 40}, {0, 72});
    caption->AddComponent<Engine::Text>("Immune enemies ahead", 34, Color::FromHex(0xffd27a));
    view->immuneText = caption;
    fit->caption = caption;
    fit->countdown = UiObject(layout, "CountdownTrack", {340, 18}, {0, -112})->GetComponent<RectTransform>();
    fit->countdown->GetGameObject().AddComponent<Engine::Image>(Color::FromHex(0x1f2a33, 0.9f));
    GameObject* gaugeObject = UiObject(layout, "Countdown", {336, 14}, {0, -112});
    fit->gauge = gaugeObject->GetComponent<RectTransform>();
    auto* gauge = gaugeObject->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/countdown_fill.svg"));
    gauge->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    view->fillImage = gauge;
    using Core::Configs::AttackType;
    float x = -150;
    for (AttackType type : {AttackType::BOMB, AttackType::FROST, AttackType::NATURE, AttackType::PHYSICAL}) {
        const char* icon = FieldLayout::AttackIcon(type);
        GameObject* card = UiObject(layout, "Card", {96, 120}, {x, -20});
        card->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/card.svg"));
        UiObject(card->GetTransform(), "Icon", {60, 60}, {0, 18})
            ->AddComponent<Engine::Image>(Engine::Sprite(icon));
        auto* invulnerability = card->AddComponent<TD::Game::InvulnerabilityCard>();
        invulnerability->countText =
            UiObject(card->GetTransform(), "Count", {96, 40}, {0, -38})->AddComponent<Engine::Text>("x0", 34);
        view->iconsDict.emplace_back(type, invulnerability);
        fit->cards.emplace_back(card);
        x += 100;
    }
    // The panel only informs: a tap on it reaches the field beneath.
    for (Engine::Image* image : root.GetComponentsInChildren<Engine::Image>())
        image->SetRaycastTarget(false);
});

} // namespace
