#include "game/level/LevelFixture.h"

#include "configs/ConfigHolder.h"
#include "economy/LevelBalanceController.h"
#include "economy/PlayerProgressController.h"
#include "enemies/EnemyHealth.h"
#include "towers/AttackTower.h"
#include "towers/Tower.h"
#include "towers/TowerBullet.h"
#include "towers/TowerController.h"

#include "engine/Templates.h"

#include <functional>
#include <set>
#include <vector>

namespace {

using Core::Configs::EnemyType;
using Core::Configs::TowerType;
using TD::Game::AttackTower;
using TD::Game::Enemy;

// Where each projectile was sent, in launch order.
std::vector<Engine::GameObject*> flights;

class RecordingBullet final : public TD::Game::TowerBullet {
public:
    void StartFly(Engine::GameObject& target) override {
        flights.push_back(&target);
        Engine::Destroy(&GetGameObject());
    }
};

const Engine::TemplateRegistrar recordingBullet("Tests/RecordingBullet", [](Engine::GameObject& root) {
    root.AddComponent<RecordingBullet>();
});

// Level "000" with no wave started, every tower kind open, and a tower of a chosen kind standing in an
// empty corner of the field, where the enemies a case puts beside it are the only ones in its range.
class AttackTest : public LevelFixture {
protected:
    // Every case on a freshly loaded level.
    void Begin() {
        Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        // The last level: every tower kind is open there.
        Core::Game::PlayerProgressController::Instance->SetActiveLevelId(
            Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds().back());
        flights.clear();
    }

    // A row striking `targets` enemies (the base count is 1), with no bonus damage or speed.
    static AttackTower::UpgradeRow Row(int targets, float stanDuration, float slowDuration) {
        return Core::Configs::ConfigJson::Parse<AttackTower::UpgradeRow>({{"price", 50},
                                                                          {"addDamage", 0},
                                                                          {"addSpeed", 0},
                                                                          {"enemysForLevelUp", 100},
                                                                          {"enemysCount", targets - 1},
                                                                          {"stanDuration", stanDuration},
                                                                          {"slowDuration", slowDuration}});
    }

    // Builds the tower on its first frame, after the enemies are placed, so its first search finds them.
    TD::Game::Tower& Build(TowerType type, const AttackTower::UpgradeRow& row) {
        Core::Game::LevelBalanceController::Instance->SetCoins(1000);
        TD::Game::Tower* tower = nullptr;
        Core::Game::TowerController::FailReasons reason{};
        EXPECT_TRUE(Core::Game::TowerController::Instance->TryBuyTower(type, tower, reason));
        Engine::GameObject* stand = Engine::GameObject::Create("Stand");
        stand->GetTransform().SetPosition(Corner);
        tower->SetParent(stand->GetTransform());
        tower->UpgradeSettings().UpgradeInfo = &row;
        tower->attackTower->bulletPrefab = "Tests/RecordingBullet";
        return *tower;
    }
    Enemy& Place(EnemyType type, float dx) {
        Enemy* enemy = Enemies().GetEnemyCloneObject(type);
        enemy->GetTransform().SetPosition(Corner + Engine::Vector3(dx, 0, 0));
        return *enemy;
    }
    // Steps until `done` holds; false when it has not after `limit` ticks.
    bool StepUntil(const std::function<bool()>& done, int limit = 240) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }

    static bool Stunned(const Enemy& enemy) { return enemy.movebleComponent->stanEffect->ActiveSelf(); }
    static float Speed(const Enemy& enemy) { return enemy.movebleComponent->NormalSpeed(); }

    static constexpr Engine::Vector3 Corner{-7.5f, -4.5f, 0};
};

// One attack strikes the first `targets` enemies of the list; each hit spends damage unless the enemy is
// immune, stuns only those that are not, slows every one; and every hit launches a projectile at its
// enemy, except that a bomb tower launches a single one, at the first.
TEST_F(AttackTest, OneAttackStrikesItsTargetsAndLaunchesItsProjectiles) {
    struct Case {
        const char* what;
        TowerType tower;
        EnemyType enemy;
        int inRange;
        int targets;
        bool immune;
        size_t projectiles;
    };
    const Case cases[] = {
        {"archer, three targets", TowerType::ARCHER, EnemyType::VAR9_BOSS, 3, 3, false, 3},
        {"archer, one target of three", TowerType::ARCHER, EnemyType::VAR9_BOSS, 3, 1, false, 1},
        {"knights, more targets than enemies", TowerType::KNIGHTS, EnemyType::VAR9_BOSS, 2, 3, false, 2},
        {"bombs, three targets", TowerType::BOMBS, EnemyType::VAR9_BOSS, 3, 3, false, 1},
        {"bombs on bomb-immune golems", TowerType::BOMBS, EnemyType::VAR1_BOMB_RESIST, 3, 3, true, 1},
        {"mage on frost-immune wisps", TowerType::MAGIC, EnemyType::VAR6_ONLY_PHYSICS, 2, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin();
        std::vector<Enemy*> enemies;
        for (int i = 0; i < c.inRange; ++i)
            enemies.push_back(&Place(c.enemy, 0.6f + 0.4f * static_cast<float>(i)));
        const auto row = Row(c.targets, 2.0f, 2.0f);
        TD::Game::Tower& tower = Build(c.tower, row);
        ASSERT_TRUE(StepUntil([&] { return !flights.empty(); })) << "the tower never fired";
        Step(2);

        const int32_t damage = tower.TowerInfo().BaseDamage();
        int struck = 0;
        for (Enemy* enemy : enemies) {
            const bool hit = Speed(*enemy) < 1.0f;
            struck += hit ? 1 : 0;
            const int32_t lost = enemy->enemyHealth->MaxHealth() - enemy->enemyHealth->Health();
            EXPECT_EQ(lost, hit && !c.immune ? damage : 0)
                << "health of a " << (hit ? "struck" : "missed") << " enemy";
            EXPECT_EQ(Stunned(*enemy), hit && !c.immune);
        }
        EXPECT_EQ(struck, std::min(c.targets, c.inRange));
        ASSERT_EQ(flights.size(), c.projectiles);
        EXPECT_EQ(flights.front(), &tower.attackTower->MainTarget()->GetGameObject())
            << "the first goes to the first";
        for (Engine::GameObject* target : flights)
            EXPECT_LT(Speed(*target->GetComponent<Enemy>()), 1.0f)
                << "a projectile flies only to a struck enemy";
        EXPECT_EQ(std::set<Engine::GameObject*>(flights.begin(), flights.end()).size(), flights.size())
            << "one projectile per struck enemy";
    }
}

// The enemy struck first is the main target of the next search: standing in range, it leads the list and
// is found by the circle as well, so a tower striking two enemies strikes it twice.
TEST_F(AttackTest, TheMainTargetInRangeIsStruckTwice) {
    Begin();
    Enemy& boss = Place(EnemyType::VAR9_BOSS, 1.0f);
    const auto row = Row(2, 0.0f, 0.0f);
    TD::Game::Tower& tower = Build(TowerType::ARCHER, row);
    const int32_t damage = tower.TowerInfo().BaseDamage();
    const int32_t full = boss.enemyHealth->MaxHealth();

    ASSERT_TRUE(StepUntil([] { return flights.size() >= 1; }));
    Step(2);
    EXPECT_EQ(flights.size(), 1u) << "the first search finds it once";
    EXPECT_EQ(boss.enemyHealth->Health(), full - damage);
    EXPECT_EQ(tower.attackTower->MainTarget(), &boss);

    ASSERT_TRUE(StepUntil([] { return flights.size() >= 2; }));
    Step(2);
    EXPECT_EQ(flights, (std::vector<Engine::GameObject*>(3, &boss.GetGameObject())));
    EXPECT_EQ(boss.enemyHealth->Health(), full - 3 * damage);
}

// The targets found are kept for the tier the tower has when it strikes: an upgrade bought during the
// wind-up to a tier that strikes more strikes them all.
TEST_F(AttackTest, AnUpgradeDuringTheWindUpStrikesAsManyAsItsTier) {
    Begin();
    const auto& upgrades = Core::Configs::ConfigHolder::Instance->LevelTowerUpgradeConfig();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 3; ++i)
        enemies.push_back(&Place(EnemyType::VAR9_BOSS, 0.6f + 0.4f * static_cast<float>(i)));
    TD::Game::Tower& tower =
        Build(TowerType::ARCHER, upgrades.GetUpgradeInfoByLevelIndex(0, TowerType::ARCHER));
    const AttackTower::UpgradeRow& best =
        upgrades.GetUpgradeInfoByLevelIndex(upgrades.TierCount(TowerType::ARCHER) - 1, TowerType::ARCHER);
    const int32_t targets = AttackTower::TargetCount(tower.TowerInfo(), best);
    ASSERT_GT(targets, AttackTower::TargetCount(tower.TowerInfo(), *tower.UpgradeSettings().UpgradeInfo))
        << "the archer's last tier strikes more than its first";
    ASSERT_LT(targets, 3) << "more enemies stand in range than the last tier strikes";

    ASSERT_TRUE(StepUntil([&] { return tower.attackTower->animator->CurrentStateName() == "attack"; }));
    ASSERT_TRUE(flights.empty()) << "the wind-up is under way";
    tower.UpgradeSettings().UpgradeInfo = &best;
    ASSERT_TRUE(StepUntil([] { return !flights.empty(); }));
    Step(2);
    int struck = 0;
    for (Enemy* enemy : enemies)
        struck += enemy->enemyHealth->Health() < enemy->enemyHealth->MaxHealth() ? 1 : 0;
    EXPECT_EQ(struck, targets);
    EXPECT_EQ(flights.size(), static_cast<size_t>(targets));
}

} // namespace
