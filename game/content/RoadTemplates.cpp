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
#include "level/InvulnerabilityCard.h"
#include "level/Road.h"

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
constexpr float GroundTile = 2.4f;
constexpr int GroundColumns = 12, GroundRows = 6;
constexpr float GroundSeam = 0.04f; // tiles overlap by it, so no seam shows between them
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

// One layer of the road: a stretched strip per segment and a round joint at every bend. The surface is
// laid over a wider, darker copy of itself, so the bends show no seams and the road keeps a clean edge.
void LayRoadLayer(Engine::Transform& parent, const RoadData& road, const std::vector<Point>& path,
                  float width, int order, Color tint) {
    for (size_t i = 0; i < path.size(); ++i) {
        Sprite(parent, "Joint", road.roadJoint, path[i].World(), {width, width}, order)->SetColor(tint);
        if (i == 0) continue;
        const Vector3 a = path[i - 1].World(), b = path[i].World();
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
    // Small tiles rather than one picture of the field: they stay sharp, and a wider window still
    // shows ground past the field's edges. Every other tile is mirrored so the pattern repeats less.
    GameObject* ground = GameObject::Create("Ground", &rootTransform);
    for (int column = -GroundColumns / 2; column < GroundColumns / 2; ++column)
        for (int row = -GroundRows / 2; row < GroundRows / 2; ++row) {
            const Vector3 at((static_cast<float>(column) + 0.5f) * GroundTile,
                             (static_cast<float>(row) + 0.5f) * GroundTile, 0);
            Sprite(ground->GetTransform(), "Tile", road.ground, at,
                   {GroundTile + GroundSeam, GroundTile + GroundSeam}, -10)
                ->SetFlipX((column + row) % 2 != 0);
        }
    GameObject* surface = GameObject::Create("Surface", &rootTransform);
    for (const SpawnPath& spawn : road.spawnPoints)
        LayRoadLayer(surface->GetTransform(), road, spawn.path, RoadWidth + 2 * RoadBorder, 0,
                     Color::FromHex(road.borderTint));
    for (const SpawnPath& spawn : road.spawnPoints)
        LayRoadLayer(surface->GetTransform(), road, spawn.path, RoadWidth, 1, Color::White());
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
// world unit): a title, the caption, a card per attack type with its icon and how many coming enemies it
// will not hurt, and the countdown gauge.
const Engine::TemplateRegistrar panel(PanelTemplate, [](GameObject& root) {
    root.AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace);
    root.AddComponent<RectTransform>(Vector2(420, 270));
    auto* view = root.AddComponent<TD::Game::EnemySpawnPointView>();
    root.AddComponent<Engine::Image>(Engine::Sprite("Art/UI/spawn_panel.svg"));
    Engine::Transform& layout = root.GetTransform();
    UiObject(layout, "Title", {400, 40}, {0, 108})
        ->AddComponent<Engine::Text>("Next wave", 32, Color::FromHex(0xfff4dc));
    GameObject* caption = UiObject(layout, "ImmuneText", {400, 36}, {0, 72});
    caption->AddComponent<Engine::Text>("Immune enemies ahead", 28, Color::FromHex(0xffd27a));
    view->immuneText = caption;
    UiObject(layout, "CountdownTrack", {340, 18}, {0, -112})
        ->AddComponent<Engine::Image>(Color::FromHex(0x1f2a33, 0.9f));
    auto* gauge = UiObject(layout, "Countdown", {336, 14}, {0, -112})
                      ->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/countdown_fill.svg"));
    gauge->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    view->fillImage = gauge;
    const std::pair<Core::Configs::AttackType, const char*> cards[] = {
        {Core::Configs::AttackType::BOMB, "Art/Icons/attack_bomb.svg"},
        {Core::Configs::AttackType::FROST, "Art/Icons/attack_frost.svg"},
        {Core::Configs::AttackType::NATURE, "Art/Icons/attack_nature.svg"},
        {Core::Configs::AttackType::PHYSICAL, "Art/Icons/attack_physical.svg"}};
    float x = -150;
    for (const auto& [type, icon] : cards) {
        GameObject* card = UiObject(layout, "Card", {96, 120}, {x, -20});
        card->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/card.svg"));
        UiObject(card->GetTransform(), "Icon", {60, 60}, {0, 18})
            ->AddComponent<Engine::Image>(Engine::Sprite(icon));
        auto* invulnerability = card->AddComponent<TD::Game::InvulnerabilityCard>();
        invulnerability->countText =
            UiObject(card->GetTransform(), "Count", {96, 40}, {0, -38})->AddComponent<Engine::Text>("x0", 30);
        view->iconsDict.emplace_back(type, invulnerability);
        x += 100;
    }
    // The panel only informs: a tap on it reaches the field beneath.
    for (Engine::Image* image : root.GetComponentsInChildren<Engine::Image>())
        image->SetRaycastTarget(false);
});

} // namespace
