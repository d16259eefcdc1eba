/*
 * Sets up a level crowded with towers and enemies for a benchmark and ticks it. The constructor
 * starts a world on a temporary preferences file, loads level 000, buys the towers, joins many
 * passes of the road into one path and fills the enemy slots. Calling Refill again replaces the
 * enemies that are gone. ReferenceSetup copies the path, enemy kinds, towers and curves out as
 * plain values for a ReferenceLevel. road_, parent_ and path_ are shared by these steps, so the
 * constructor's order matters.
 */
#include "BusyLevel.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "economy/PlayerProgressController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemysController.h"
#include "level/EnemySpawnPoint.h"
#include "level/LevelController.h"
#include "start/GameStarter.h"
#include "towers/AttackTower.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace Bench {
namespace {

using Core::Configs::AttackType;
using Core::Configs::EnemyType;
using Core::Configs::TowerType;
using Engine::GameObject;
using Engine::Vector3;

// Back and forth: the fastest enemy walks about 2 units a second and the road is 24 long, so 40 passes are
// eight minutes of walking, more than a run needs (one that reached the end would start taking lives).
constexpr int RoadPasses = 40;
// Ticks between two towers: a player builds one at a time. Towers of a kind built in the same tick would
// search in lockstep for the whole run, every one of them on the same tick.
constexpr int BuildGap = 7;
// The order is also the rotation for towers beyond the level's own places, and the index is taken
// modulo 4, so the list needs four entries. After six built places the first extra tower is entry
// 2, BOMBS.
constexpr TowerType TowerKinds[] = {TowerType::ARCHER, TowerType::MAGIC, TowerType::BOMBS,
                                    TowerType::KNIGHTS};
// Every kind the enemy config holds: weak, armoured, fast, a boss, and the ones immune to all but one attack.
constexpr EnemyType EnemyKinds[] = {EnemyType::VAR1,
                                    EnemyType::VAR2_EASY,
                                    EnemyType::VAR1_BOMB_RESIST,
                                    EnemyType::VAR6_ONLY_PHYSICS,
                                    EnemyType::VAR7_ARMORED,
                                    EnemyType::VAR8_ONLY_NATURE,
                                    EnemyType::VAR9_SPEEDLY,
                                    EnemyType::VAR9_BOSS};

// One bit per attack type lets a byte hold a set of them: the value 2 becomes 4. Type values have
// to stay below 8, as the cast drops higher bits.
uint8_t AttackBit(AttackType type) { return static_cast<uint8_t>(1u << static_cast<unsigned>(type)); }

} // namespace

// The process id in the file name keeps benchmarks running at the same time off each other's
// preferences. The controllers and the preferences are process-wide, so one of these levels lives
// at a time.
BusyLevel::BusyLevel(size_t enemies, size_t towers)
    : prefs_(std::filesystem::temp_directory_path() /
             ("pathkeep-busy-level-" + std::to_string(::getpid()) + ".json")) {
    Engine::Log::SetVerbose(false);
    Engine::Assets::SetRoot(Engine::Application::DefaultAssetDir());
    Engine::Prefs::Open(prefs_);
    world_ = std::make_unique<Engine::World>();
    world_->LoadSceneAsync(Engine::Scenes::Startup(), Engine::LoadSceneMode::Single);
    // The scene needs ticks to come up before its controllers are used through Instance below.
    world_->Run(3);
    Core::Game::LevelController::Instance->LoadLevel(
        Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
    world_->Run(3);
    // Every kind of tower open: the player stands at the last level that opens one.
    std::string opening = "000";
    // Level ids are compared as text, which matches their order only while they have the same
    // width: "010" is above "002", but "10" would be below "9".
    for (TowerType kind : TowerKinds)
        opening = std::max(
            opening,
            Core::Configs::ConfigHolder::Instance->TowersConfig().GetTowerInfoByType(kind).OpeningLevelId());
    Core::Game::PlayerProgressController::Instance->SetActiveLevelId(opening);
    Core::Game::LevelBalanceController::Instance->SetCoins(100000000);

    GameObject* spawn = Engine::Find("SpawnPoint0");
    if (!spawn) throw std::runtime_error("level 000 has no SpawnPoint0");
    road_ = spawn->GetComponent<TD::Game::EnemySpawnPoint>()->WayPoints();
    parent_ = &spawn->GetTransform();
    // Needs road_ and parent_, set just above. The towers come before the enemies because each
    // purchase runs the world for seven ticks, during which enemies would already be walking.
    BuildTowers(towers);
    // Odd passes go backwards, so each pass starts where the last one ended and that point appears
    // twice in a row: three points give 0 1 2, 2 1 0, 0 1 2.
    for (int pass = 0; pass < RoadPasses; ++pass)
        if (pass % 2 == 0)
            path_.insert(path_.end(), road_.begin(), road_.end());
        else
            path_.insert(path_.end(), road_.rbegin(), road_.rend());
    enemies_.resize(enemies);
    Refill();
    lives_ = Core::Game::LevelLivesController::Instance->CurrentLives();
}

// Compares with the count taken at the end of the constructor; a difference means the load was no
// longer just towers and walking enemies.
bool BusyLevel::Undisturbed() const {
    return Core::Game::LevelLivesController::Instance->CurrentLives() == lives_;
}

BusyLevel::~BusyLevel() {
    // The world goes first, while the event manager and the preferences are still up. isInited is
    // cleared for the next level in this process, and the file is removed after the store has
    // closed.
    world_.reset();
    Core::Events::EventManager::Shutdown();
    Core::Game::GameStarter::isInited = false;
    Engine::Prefs::Close();
    std::filesystem::remove(prefs_);
}

void BusyLevel::Tick() { world_->Tick(); }

// Every place through its own menu, the rest on the road's stretches, on alternate sides.
void BusyLevel::BuildTowers(size_t count) {
    size_t built = 0;
    for (TD::Game::TowerPivot* place :
         parent_->GetParent()->GetGameObject().GetComponentsInChildren<TD::Game::TowerPivot>()) {
        if (built == count) break;
        place->Click();
        // The place's click comes first, then one of its first four buttons in turn.
        place->buyButtonsDict[built % 4].second->Click();
        ++built;
        world_->Run(BuildGap);
    }
    // The loop above stops at count, so this cannot wrap below zero. It is 0 when the places were
    // enough, and the loop below is then skipped.
    const size_t extra = count - built;
    const size_t segments = road_.size() - 1;
    for (size_t i = 0; i < extra; ++i) {
        // Spreads the extra towers evenly, measured in stretches of road: with 8 towers on 4
        // stretches, i = 3 gives 1.5, the middle of stretch 1. As i stays below extra, the result
        // stays below segments and road_[s + 1] exists.
        const float along = static_cast<float>(i) * static_cast<float>(segments) / static_cast<float>(extra);
        const size_t s = static_cast<size_t>(along);
        const Vector3 a = road_[s]->GetTransform().GetPosition();
        const Vector3 b = road_[s + 1]->GetTransform().GetPosition();
        const Vector3 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const float side = i % 2 == 0 ? 1.1f : -1.1f;
        // (-d.y, d.x) is the stretch turned by a right angle, and dividing by length makes the
        // offset 1.1 units whatever the stretch's length: d = (3, 4) gives (-0.88, 0.66). The two
        // points must differ, since length is a divisor.
        const Vector3 at = a + d * (along - static_cast<float>(s)) + Vector3(-d.y, d.x, 0) * (side / length);
        GameObject* stand = GameObject::Create("TowerStand", parent_->GetParent());
        stand->GetTransform().SetPosition(at);
        TD::Game::Tower* tower = nullptr;
        Core::Game::TowerController::FailReasons reason{};
        if (!Core::Game::TowerController::Instance->TryBuyTower(TowerKinds[(built + i) % 4], tower, reason))
            throw std::runtime_error("the benchmark could not buy a tower");
        tower->SetParent(stand->GetTransform());
        world_->Run(BuildGap);
    }
}

// A fresh enemy of a random kind at a random point of the road's first pass, walking the rest of the path.
void BusyLevel::Refill() {
    // A xorshift generator: the same starting random_ gives the same sequence. The state must not
    // be 0, which these steps would leave at 0 for good.
    auto next = [this] {
        random_ ^= random_ << 13;
        random_ ^= random_ >> 17;
        random_ ^= random_ << 5;
        return random_;
    };
    // Right after the constructor's resize every slot is empty, so the first call fills them all.
    for (Engine::Ref<TD::Game::Enemy>& slot : enemies_) {
        if (slot) continue; // walking, or dying until it is removed
        // At most road_.size() - 2, so from + 1 is still a point of the first pass; the road needs
        // two points or more.
        const size_t from = next() % (road_.size() - 1);
        const float t = static_cast<float>(next() % 1000) / 1000.0f;
        const EnemyType kind = EnemyKinds[next() % std::size(EnemyKinds)];
        TD::Game::Enemy* enemy = Core::Game::EnemysController::Instance->GetEnemyCloneObject(kind);
        enemy->SetParent(*parent_);
        const Vector3 a = path_[from]->GetTransform().GetPosition();
        const Vector3 b = path_[from + 1]->GetTransform().GetPosition();
        enemy->GetTransform().SetPosition(a + (b - a) * t);
        // The enemy stands between from and from + 1, so its way starts at the point ahead and it
        // does not turn back first.
        enemy->StartMove(
            TD::Game::MovebleEnemy::WayPoints(path_.begin() + static_cast<long>(from) + 1, path_.end()));
        slot = enemy;
        ++refills_;
    }
}

ReferenceLevel::Setup BusyLevel::ReferenceSetup() const {
    ReferenceLevel::Setup setup;
    for (const auto& point : path_) {
        const Vector3 p = point->GetTransform().GetPosition();
        setup.path.push_back({p.x, p.y});
    }
    // A number of way points in one pass, not a distance; path holds RoadPasses times as many.
    setup.roadLength = road_.size();
    const auto& configs = *Core::Configs::ConfigHolder::Instance;
    for (EnemyType type : EnemyKinds) {
        const auto& info = configs.EnemysConfig().GetEnemyInfoByType(type);
        // Collects one bit per immunity: attack types with the values 0 and 2 give 1 + 4 = 5.
        uint8_t immune = 0;
        for (AttackType attack : info.ImmuneForAttack())
            immune |= AttackBit(attack);
        setup.kinds.push_back({info.SpeedBase(), info.HealthBase(), 0, immune});
    }
    for (TD::Game::Tower* tower :
         parent_->GetParent()->GetGameObject().GetComponentsInChildren<TD::Game::Tower>()) {
        const auto& info = tower->TowerInfo();
        const auto& row = *tower->UpgradeSettings().UpgradeInfo;
        const TD::Game::AttackTower& attack = *tower->attackTower;
        const Vector3 at = attack.GetTransform().GetPosition();
        const Vector3 shoot = attack.shootPoint->GetTransform().GetPosition();
        // A tower type that the switch does not list would keep this value.
        ReferenceLevel::Shot shot = ReferenceLevel::Shot::Arrow;
        switch (tower->TowerType()) {
        case TowerType::ARCHER: shot = ReferenceLevel::Shot::Arrow; break;
        case TowerType::MAGIC: shot = ReferenceLevel::Shot::Bolt; break;
        case TowerType::BOMBS: shot = ReferenceLevel::Shot::Bomb; break;
        case TowerType::KNIGHTS: shot = ReferenceLevel::Shot::Knight; break;
        }
        // The last value is the tower's delay in seconds, repeating the gap between purchases: the
        // fourth tower has index 3 and gets 21 ticks, 0.35 s at 60 Hz. It follows the order in
        // which the towers are found here.
        setup.towers.push_back(
            {{at.x, at.y},
             {shoot.x, shoot.y},
             info.BaseRadius(),
             TD::Game::AttackTower::Damage(info, row),
             TD::Game::AttackTower::TargetCount(info, row),
             TD::Game::AttackTower::Pause(info, row),
             AttackBit(info.AttackType()),
             shot,
             row.StanDuration(),
             row.SlowDuration(),
             static_cast<float>(setup.towers.size() * BuildGap * Engine::Time::TickLength)});
    }
    const nlohmann::json curves = Engine::Assets::LoadJson("Templates/ProjectileCurves");
    // The position in this list is the index into setup.curves, so arrow is 0, bomb 1 and knight
    // 2; no curve is read for the bolt.
    const char* names[] = {"arrow", "bomb", "knight"};
    for (size_t i = 0; i < std::size(names); ++i)
        for (const auto& key : curves.at(names[i]).at("keys"))
            setup.curves[i].push_back({key.at("time").get<float>(), key.at("value").get<float>(),
                                       key.at("inTangent").get<float>(), key.at("outTangent").get<float>()});
    setup.enemies = enemies_.size();
    return setup;
}

} // namespace Bench
