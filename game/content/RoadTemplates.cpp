#include "content/FieldLayout.h"
#include "content/TowerPivotTemplate.h"

#include "configs/AttackType.h"
#include "configs/ConfigJson.h"
#include "configs/RoadData.h"
#include "engine/Assets.h"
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

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace FieldLayout = TD::Game::Content::FieldLayout;

using Core::Configs::ConfigJson;
using Core::Configs::Point;
using Core::Configs::RoadData;
using Scenery = RoadData::Scenery;
using SpawnPath = RoadData::SpawnPath;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* ArrowTemplate = "Level/PathArrow";
constexpr const char* PanelTemplate = "Level/EnemySpawnPointView";
// A road's end on the field's edge runs on out of any wider view.
constexpr float EdgeReach = 0.4f;
constexpr float RunOut = 30;
constexpr float RoadWidth = RoadData::RoadWidth;
constexpr float RoadBorder = RoadData::RoadBorder;
// The gate stands just behind the end of a path, a little up, so the enemies waiting there face it.
constexpr Vector3 GateOffset{-0.3f, 0.5f, 0};
constexpr float GateSize = 1.8f;

SpriteRenderer* Sprite(Engine::Transform& parent, const char* name, std::string art, Vector3 at, Vector2 size,
                       int order) {
    return FieldLayout::AddSprite(*FieldLayout::Child(parent.GetGameObject(), name, at), std::move(art), size,
                                  order);
}

bool OnFieldEdge(Vector3 p) {
    return std::abs(p.x) >= RoadData::FieldHalfWidth - EdgeReach ||
           std::abs(p.y) >= RoadData::FieldHalfHeight - EdgeReach;
}

// The path as drawn: an end on the field's edge goes on straight, away from the field, far enough to leave
// any view, so a wide screen never shows the road beginning in the grass.
std::vector<Vector3> DrawnPath(const std::vector<Point>& path) {
    std::vector<Vector3> drawn;
    drawn.reserve(path.size());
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
void LayRoadLayer(Engine::Transform& parent, const RoadData& road, const std::vector<Vector3>& path,
                  float width, int order, Color tint) {
    for (size_t i = 0; i < path.size(); ++i) {
        Sprite(parent, "Joint", road.roadJoint, path[i], {width, width}, order)->SetColor(tint);
        if (i == 0) continue;
        const Vector3 a = path[i - 1], b = path[i];
        SpriteRenderer* strip =
            Sprite(parent, "Strip", road.road, (a + b) * 0.5f, {Vector3::Distance(a, b), width}, order);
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
        LayRoadLayer(surface->GetTransform(), road, drawn, RoadWidth + 2 * RoadBorder, 0,
                     Color::FromHex(road.borderTint));
        for (size_t i = 1; i < drawn.size(); ++i)
            drawnRoad->stretches.push_back({drawn[i - 1], drawn[i], RoadWidth / 2 + RoadBorder});
    }
    for (const SpawnPath& spawn : road.spawnPoints)
        LayRoadLayer(surface->GetTransform(), road, DrawnPath(spawn.path), RoadWidth, 1, Color::White());
    for (const Scenery& item : road.scenery)
        Sprite(rootTransform, "Scenery", item.art, item.at.World(), {item.size, item.size}, 2);
    // Paths that share their end share one gate.
    std::vector<Vector3> ends;
    for (const SpawnPath& spawn : road.spawnPoints) {
        const Vector3 end = spawn.path.back().World();
        if (std::find(ends.begin(), ends.end(), end) != ends.end()) continue;
        ends.push_back(end);
        Sprite(rootTransform, "Gate", road.gate, end + GateOffset, {GateSize, GateSize}, 2);
    }
    for (const Point& place : road.towerPlaces)
        TD::Game::BuildTowerPivot(
            *FieldLayout::Child(rootTransform.GetGameObject(), "TowerPlace", place.World()), road.towerPlace);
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

bool HasRoadFile(std::string_view leaf) {
    try {
        return Engine::Assets::Exists(RoadData::Folder + std::string(leaf) + ".json");
    } catch (const std::invalid_argument&) {
        return false; // a name that would lead out of the asset root
    }
}

// Every road file is a road template: a new road is one new file.
const bool roadsRegistered = [] {
    Engine::Templates::RegisterFamily(RoadData::Folder,
                                      {HasRoadFile, [](GameObject& root, std::string_view leaf) {
                                           BuildRoad(root, RoadData::Folder + std::string(leaf));
                                       }});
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
