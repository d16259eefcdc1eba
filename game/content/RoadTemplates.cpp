#include "content/TowerPivotTemplate.h"

#include "configs/AttackType.h"
#include "configs/ConfigJson.h"
#include "level/EnemySpawnPoint.h"
#include "level/EnemySpawnPointView.h"
#include "level/InvulnerabilityCard.h"
#include "level/Road.h"
#include "ui/Draw.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Templates.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Core::Configs::ConfigJson;
using Engine::GameObject;
using Engine::Vector3;
using TD::Game::Draw::SpriteRenderer;

constexpr const char* ArrowTemplate = "Level/PathArrow";
constexpr const char* PanelTemplate = "Level/EnemySpawnPointView";
constexpr float RoadWidth = 0.9f;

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
        item.size = ConfigJson::Read<float>(json, "size");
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

GameObject* Sprite(Engine::Transform& parent, const char* name, std::string art, Vector3 at,
                   Engine::Vector2 size, int order) {
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(at);
    object->AddComponent<SpriteRenderer>(std::move(art), size)->SetSortingOrder(order);
    return object;
}

GameObject* Child(Engine::Transform& parent, const char* name, Vector3 at) {
    GameObject* object = GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(at);
    return object;
}

// The road's surface: a stretched strip per segment and a round joint at every bend.
void LaySurface(Engine::Transform& parent, const std::vector<Point>& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        Sprite(parent, "Joint", "Art/Level/road_joint.svg", path[i].World(), {RoadWidth, RoadWidth}, 1);
        if (i == 0) continue;
        const Vector3 a = path[i - 1].World(), b = path[i].World();
        GameObject* strip = Sprite(parent, "Strip", "Art/Level/road.svg", (a + b) * 0.5f,
                                   {Vector3::Distance(a, b), RoadWidth}, 1);
        strip->GetTransform().SetLocalRotation(std::atan2(b.y - a.y, b.x - a.x) * Engine::Mathf::Rad2Deg);
    }
}

void BuildRoad(GameObject& root, const std::string& dataPath) {
    const RoadData road = ConfigJson::LoadAsset<RoadData>(dataPath);
    root.AddComponent<TD::Game::Road>();
    Engine::Transform& rootTransform = root.GetTransform();
    Sprite(rootTransform, "Ground", road.ground, Vector3(), {19.2f, 10.8f}, -10);
    GameObject* surface = GameObject::Create("Surface", &rootTransform);
    for (const SpawnPath& spawn : road.spawnPoints)
        LaySurface(surface->GetTransform(), spawn.path);
    for (const Scenery& item : road.scenery)
        Sprite(rootTransform, "Scenery", item.art, item.at.World(), {item.size, item.size}, 2);
    for (const Point& place : road.towerPlaces)
        TD::Game::BuildTowerPivot(*Child(rootTransform, "TowerPlace", place.World()));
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
    root.AddComponent<SpriteRenderer>("Art/Level/path_arrow.svg", Engine::Vector2(0.4f, 0.4f))
        ->SetSortingOrder(4);
});

// The panel over a path before a wave, in world units on the world-space canvas: a card per attack type,
// each showing its icon and how many coming enemies it will not hurt.
const Engine::TemplateRegistrar panel(PanelTemplate, [](GameObject& root) {
    using TD::Game::Draw::Image;
    using TD::Game::Draw::Text;
    auto* view = root.AddComponent<TD::Game::EnemySpawnPointView>();
    root.AddComponent<Image>("Art/UI/spawn_panel.svg");
    GameObject* caption = GameObject::Create("ImmuneText", &root.GetTransform());
    caption->GetTransform().SetLocalPosition(Vector3(0, 1.25f, 0));
    caption->AddComponent<Text>("Immune enemies ahead", 28);
    GameObject* gauge = GameObject::Create("Countdown", &root.GetTransform());
    gauge->GetTransform().SetLocalPosition(Vector3(0, -0.55f, 0));
    view->immuneText = caption;
    view->fillImage = gauge->AddComponent<Image>("Art/UI/countdown_fill.svg");
    const std::pair<Core::Configs::AttackType, const char*> cards[] = {
        {Core::Configs::AttackType::BOMB, "Art/Icons/attack_bomb.svg"},
        {Core::Configs::AttackType::FROST, "Art/Icons/attack_frost.svg"},
        {Core::Configs::AttackType::NATURE, "Art/Icons/attack_nature.svg"},
        {Core::Configs::AttackType::PHYSICAL, "Art/Icons/attack_physical.svg"}};
    float x = -1.5f;
    for (const auto& [type, icon] : cards) {
        GameObject* card = GameObject::Create("Card", &root.GetTransform());
        card->GetTransform().SetLocalPosition(Vector3(x, 0.3f, 0));
        card->AddComponent<Image>(std::string(icon));
        auto* invulnerability = card->AddComponent<TD::Game::InvulnerabilityCard>();
        GameObject* count = GameObject::Create("Count", &card->GetTransform());
        count->GetTransform().SetLocalPosition(Vector3(0, -0.45f, 0));
        invulnerability->countText = count->AddComponent<Text>("x0", 28);
        view->iconsDict.emplace_back(type, invulnerability);
        x += 1.0f;
    }
});

} // namespace
