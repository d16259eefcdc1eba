/*
 * Puts single enemies through walking, slowing, stunning, damage, death and the bite at the road's
 * end, along with the bars, texts and popups that go with them. The constructor loads a level
 * whose one wave is never started, so the enemies in play are those a test spawns. A test calls
 * Spawn, then starts a walk or lands a hit, lets ticks pass with Step, and reads the enemy's parts
 * or the events recorded by the base fixture. Waits are counted in ticks, 60 to the second.
 */
#include "game/level/LevelFixture.h"

#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthBar.h"
#include "enemies/MovebleEnemy.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "ui/TextAnimation.h"

#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"

namespace {

using Core::Configs::AttackType;
using Core::Configs::EnemyType;
using TD::Game::Enemy;

// One enemy on the level scene, walking towards a far waypoint unless a test says otherwise.
class EnemyTest : public LevelFixture {
protected:
    EnemyTest() {
        // No test here calls StartWave, so this entry releases nobody; the load only brings up the
        // level scene. If the ASSERT in Load fails, gtest skips the test body, because the failure
        // happened in the constructor.
        Load(MakeLevel(nlohmann::json::array({{{"isQueue", false}, {"wavesInfo", {Entry("VAR1", 1)}}}})));
    }

    // Takes the enemy straight from the controller, with no wave or road involved; a walk has to
    // be started separately with Walk or StartMove.
    Enemy* Spawn(EnemyType type, Engine::Vector3 at = {}) {
        Enemy* enemy = Enemies().GetEnemyCloneObject(type);
        enemy->GetTransform().SetPosition(at);
        return enemy;
    }
    Engine::GameObject* WayPoint(Engine::Vector3 at) {
        Engine::GameObject* point = Engine::GameObject::Create("WayPoint");
        point->GetTransform().SetPosition(at);
        return point;
    }
    // Goes to the movement component instead of Enemy::StartMove, so the test picks the points and
    // gets the arrival callback itself. The callback comes once, after the last point; the one
    // walk that leaves it empty has its point too far away to arrive.
    void Walk(Enemy* enemy, std::vector<Engine::GameObject*> points, std::function<void()> done = {}) {
        TD::Game::MovebleEnemy::WayPoints refs(points.begin(), points.end());
        enemy->movebleComponent->StartMove(refs, enemy->Info().SpeedBase(), std::move(done));
    }
    // Distance walked on one tick, after the walk has begun.
    float StepLength(Enemy* enemy) {
        // Measured as a straight line, so a tick that turns a corner at a waypoint would read
        // short.
        const Engine::Vector3 before = enemy->GetTransform().GetPosition();
        Step();
        return Engine::Vector3::Distance(before, enemy->GetTransform().GetPosition());
    }
};

TEST_F(EnemyTest, StepsPerTickFollowTimeScaleAndSpeedFactor) {
    struct Case {
        float timeScale;
        int effect; // 0 none, 1 slowed, 2 stunned
        float step;
    };
    // At scale 1 a speed of 1 covers 0.0175 per tick, and the scale multiplies it: 6 gives 0.105.
    // A slow leaves 0.3 of the speed, so scale 2 gives 0.035 * 0.3 = 0.0105; a stun gives 0.
    const Case cases[] = {{0, 0, 0},      {1, 0, 0.0175f}, {2, 0, 0.035f},
                          {6, 0, 0.105f}, {2, 1, 0.0105f}, {1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.timeScale) + " effect " + std::to_string(c.effect));
        Enemy* enemy = Spawn(EnemyType::VAR1); // base speed 1
        Walk(enemy, {WayPoint({100, 0})});
        // 100 seconds far outlasts the two ticks of a case, so no effect can run out while the
        // step is measured.
        if (c.effect == 1) enemy->SlowDown(100);
        if (c.effect == 2) enemy->TryStan(100, AttackType::NATURE);
        Engine::Time::SetTimeScale(c.timeScale);
        // This tick gets the walk going; only the one after it is measured.
        Step();
        EXPECT_NEAR(StepLength(enemy), c.step, 1e-5);
        EXPECT_EQ(enemy->GetTransform().GetPosition().z, 0);
        // The time scale is global, so it is put back before the next case spawns its enemy.
        Engine::Time::SetTimeScale(1);
        Engine::Destroy(&enemy->GetGameObject());
    }
}

TEST_F(EnemyTest, WalksWaypointsInOrderAndStopsWhereItIsTold) {
    Enemy* enemy = Spawn(EnemyType::VAR1);
    int arrived = 0;
    // The first point is nearer than one normal step of 0.0175. The second needs about 29 ticks
    // (0.5 / 0.0175), so 60 are plenty, and a count of 1 shows that passing the first point does
    // not call back.
    Walk(enemy, {WayPoint({0.015f, 0}), WayPoint({0.015f, 0.5f})}, [&] { ++arrived; });
    Step();
    EXPECT_NEAR(enemy->GetTransform().GetPosition().x, 0.015f, 1e-6)
        << "a point under 0.02 away is reached in one step";
    EXPECT_GT(enemy->GetTransform().GetPosition().y, 0) << "and the walk turns to the next one";
    Step(60);
    EXPECT_EQ(arrived, 1);

    Enemy* stopped = Spawn(EnemyType::VAR1);
    int stoppedArrived = 0;
    Walk(stopped, {WayPoint({1, 0})}, [&] { ++stoppedArrived; });
    // 20 ticks cover about 0.35 of the 1 unit. The 120 that follow would be enough to arrive had
    // the walk gone on.
    Step(20);
    stopped->movebleComponent->StopMove();
    const Engine::Vector3 at = stopped->GetTransform().GetPosition();
    Step(120);
    EXPECT_EQ(stopped->GetTransform().GetPosition(), at);
    EXPECT_EQ(stoppedArrived, 0);
}

TEST_F(EnemyTest, SlowAndStunRunOnTheWallClockAndTheFirstTimerEndsBoth) {
    Enemy* enemy = Spawn(EnemyType::VAR1);
    std::vector<std::pair<int64_t, float>> factors;
    const int64_t start = game.world->TickCount();
    enemy->movebleComponent->SpeedChange = [&](float f) {
        factors.emplace_back(game.world->TickCount() - start, f);
    };
    // The stun runs from 0 to 2 s and the slow from 1 to 6 s, so the factors should be 0 at tick
    // 0, 0.3 at 60, 1 at 120 and 1 again at 360. The run ends at tick 480, after both.
    enemy->TryStan(2, AttackType::NATURE);
    Step(60);
    enemy->SlowDown(5);
    EXPECT_TRUE(enemy->movebleComponent->frostEffect->ActiveSelf());
    EXPECT_TRUE(enemy->movebleComponent->stanEffect->ActiveSelf()) << "the stun's look stays while slowed";
    Engine::Time::SetTimeScale(0); // pausing the game does not lengthen either
    Step(7 * 60);
    ASSERT_EQ(factors.size(), 4u);
    EXPECT_EQ(factors[0].second, 0);
    EXPECT_EQ(factors[1].second, 0.3f);
    EXPECT_EQ(factors[2].second, 1) << "the stun's end restores the walk while the slow still runs";
    // 70 ticks leave each timer a little over a second of slack, yet cannot confuse two ends that
    // lie 240 ticks apart.
    EXPECT_NEAR(static_cast<double>(factors[2].first), 2 * 60, 70);
    EXPECT_EQ(factors[3].second, 1);
    EXPECT_NEAR(static_cast<double>(factors[3].first), 6 * 60, 70);
    EXPECT_FALSE(enemy->movebleComponent->frostEffect->ActiveSelf());
    EXPECT_FALSE(enemy->movebleComponent->stanEffect->ActiveSelf());
}

TEST_F(EnemyTest, ImmunitiesRefuseHitsAndStunsButNotSlows) {
    Enemy* armored = Spawn(EnemyType::VAR7_ARMORED); // immune to PHYSICAL
    EXPECT_FALSE(armored->TryKill(1000, AttackType::PHYSICAL));
    EXPECT_EQ(armored->enemyHealth->Health(), armored->Info().HealthBase());
    EXPECT_TRUE(armored->textAnimation->IsShowing());
    EXPECT_EQ(armored->textAnimation->text->GetText(), "immune");

    Enemy* golem = Spawn(EnemyType::VAR1_BOMB_RESIST); // immune to BOMB
    // The first stun is refused for its attack type, the second for its zero duration; either one
    // taking hold would change the speed from 1.
    golem->TryStan(2, AttackType::BOMB);
    golem->TryStan(0, AttackType::NATURE);
    EXPECT_EQ(golem->movebleComponent->NormalSpeed(), 1);
    Enemy* wisp = Spawn(EnemyType::VAR6_ONLY_PHYSICS); // immune to FROST among others
    // SlowDown is given a duration but no attack type, and the slow applies in spite of the FROST
    // immunity.
    wisp->SlowDown(3);
    EXPECT_EQ(wisp->movebleComponent->NormalSpeed(), 0.3f);
}

TEST_F(EnemyTest, HitsWearHealthDownAndTheKillPaysAtOnce) {
    Enemy* enemy = Spawn(EnemyType::VAR1); // 40 hit points
    enemy->SetCurrency(8);
    const int coins = Core::Game::LevelBalanceController::Instance->Coins();
    auto* fill = enemy->enemyHealth->HealthBar()->fillImage.Get();
    // Each hit takes 12 of 40: 28, 16 and 4 points remain, which is 0.7, 0.4 and 0.1 of the bar's
    // width.
    const float shown[] = {0.7f, 0.4f, 0.1f};
    for (float fraction : shown) {
        EXPECT_FALSE(enemy->TryKill(12, AttackType::NATURE));
        EXPECT_NEAR(fill->GetTransform().GetLocalScale().x, fraction, 1e-6);
    }
    EXPECT_TRUE(enemy->TryKill(12, AttackType::NATURE));
    // 4 - 12 = -8: health is not clamped at zero.
    EXPECT_EQ(enemy->enemyHealth->Health(), -8);
    EXPECT_TRUE(enemy->IsDie());
    EXPECT_EQ(Core::Game::LevelBalanceController::Instance->Coins(), coins + 8);
    EXPECT_FALSE(enemy->TryKill(12, AttackType::NATURE)) << "a dying enemy takes no more hits";
    EXPECT_TRUE(Enemies().GetNearestEnemies({}, 5).empty()) << "nor shows up in queries";

    // The Ref turns false once the enemy is destroyed, so it can be tested where the raw pointer
    // could not. The two checks, at 80 and 95 ticks, bracket the 90 ticks of 1.5 s.
    Engine::Ref<Enemy> dying(enemy);
    Step(80);
    EXPECT_TRUE(dying) << "the body stays for a moment";
    Step(15);
    EXPECT_FALSE(dying) << "and is gone 1.5 s after the hit";
}

TEST_F(EnemyTest, QueriesPutTheMainTargetFirstAndPreferWhatCanBeHurt) {
    Enemy* golemA = Spawn(EnemyType::VAR1_BOMB_RESIST, {1, 0});
    Enemy* golemB = Spawn(EnemyType::VAR1_BOMB_RESIST, {2, 0});
    Spawn(EnemyType::VAR1, {30, 0});
    Step();
    std::vector<Enemy*> near = Enemies().GetNearestEnemies({0, 0}, 3);
    EXPECT_EQ(near, (std::vector<Enemy*>{golemA, golemB}));
    // The main target is put in front without being taken out of its usual place, so golemB is
    // listed twice.
    EXPECT_EQ(Enemies().GetNearestEnemies({0, 0}, 3, golemB), (std::vector<Enemy*>{golemB, golemA, golemB}));
    EXPECT_EQ(Enemies().GetAttackableEnemys(near, AttackType::BOMB), near) << "all immune: all of them";

    // With one enemy in range that a bomb can hurt, the immune golems drop out of the result
    // instead of the whole list being returned.
    Enemy* goblin = Spawn(EnemyType::VAR1, {0.5f, 0});
    Step();
    near = Enemies().GetNearestEnemies({0, 0}, 3);
    EXPECT_EQ(Enemies().GetAttackableEnemys(near, AttackType::BOMB), (std::vector<Enemy*>{goblin}));
}

TEST_F(EnemyTest, AtTheRoadsEndItTakesLivesEverySecondUntilTheLoss) {
    auto& counter = *Core::Game::LevelLivesController::Instance;
    Enemy* boss = Spawn(EnemyType::VAR9_BOSS, {3, 0});
    const int bite = boss->Info().Damage();
    // With a bite of 1 the half bite would round down to 0 and the lives would already be gone
    // after the second bite.
    ASSERT_GT(bite, 1);
    // DecLives takes the amount to remove. For a bite of 5 this leaves 12, and the checks below
    // then expect 7, 2 and 0: the last bite is larger than what is left, and the count stops at 0.
    counter.DecLives(counter.CurrentLives() - (2 * bite + bite / 2)); // two bites and a half left
    boss->StartMove({WayPoint({3, 0})});                              // already at the end of its road
    Step();
    EXPECT_EQ(counter.CurrentLives(), bite + bite / 2) << "the first bite comes as it arrives";
    Step(60);
    EXPECT_EQ(counter.CurrentLives(), bite / 2);
    EXPECT_TRUE(windows.empty());
    Step(60);
    EXPECT_EQ(counter.CurrentLives(), 0);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].type, Core::Configs::WindowType::LOSE_WINDOW);
    EXPECT_EQ(finishedTicks.size(), 1u);
    EXPECT_EQ(lives.back(), 0) << "the loss is handled before the new lives are announced";
    Step(180);
    EXPECT_EQ(finishedTicks.size(), 1u) << "the paused game takes nothing more";
}

TEST_F(EnemyTest, HealthBarsHideWhenTheLevelEnds) {
    Enemy* enemy = Spawn(EnemyType::VAR1);
    auto* bar = enemy->enemyHealth->HealthBar();
    EXPECT_NEAR(bar->GetTransform().GetLocalPosition().y, 4, 1e-6) << "raised 4 local units over its enemy";
    // The event is fired by hand, so the bar has to react to the event itself and not to lost
    // lives or dead enemies.
    Core::Events::EventManager::Fire(Core::Events::FinishedLevel(false));
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
}

} // namespace

namespace {

// What a player sees of the hits: a flash of the figure, the coins of a kill floating up from it, and the
// "immune" text above the health bar each time, also after the enemy has walked on.
TEST_F(EnemyTest, HitsFlashTheFigureAKillFloatsItsCoinsAndImmuneReadsAboveTheBar) {
    Enemy* enemy = Spawn(EnemyType::VAR1, {2, 1});
    enemy->SetCurrency(6);
    auto* figure = enemy->animator->GetGameObject().GetComponent<Engine::SpriteRenderer>();
    EXPECT_FALSE(enemy->TryKill(10, AttackType::NATURE));
    EXPECT_LT(figure->GetColor().g, 1.0f) << "flashed";
    Step(15);
    EXPECT_EQ(figure->GetColor(), Engine::Color::White()) << "and back";

    EXPECT_TRUE(enemy->TryKill(100, AttackType::NATURE));
    // Looked up by name again at the end, because the object behind this pointer is gone by then.
    Engine::GameObject* popup = Engine::Find("RewardPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<Engine::Text>()->GetText(), "+6");
    const float startY = popup->GetTransform().GetPosition().y;
    EXPECT_GT(startY, 2.0f) << "over the fallen enemy";
    Step(30);
    EXPECT_GT(popup->GetTransform().GetPosition().y, startY) << "rising";
    Step(40);
    EXPECT_EQ(Engine::Find("RewardPopup"), nullptr) << "gone once faded";

    Enemy* armored = Spawn(EnemyType::VAR7_ARMORED, {-3, 0}); // immune to PHYSICAL
    const Engine::Transform& bar = armored->enemyHealth->HealthBar()->GetTransform();
    auto textBottomOverBar = [&] {
        // Turns the lower edge of the text from screen to world units and measures it from the
        // bar's present position, so the result stays comparable wherever the enemy stands.
        const Engine::Rect text =
            armored->textAnimation->GetGameObject().GetComponent<Engine::RectTransform>()->GetScreenRect();
        return Engine::Camera::Main()->ScreenToWorldPoint({text.x, text.y}).y - bar.GetPosition().y;
    };
    // The second round hits the enemy at its new place; a text still tied to the old one would
    // miss the bounds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        armored->TryKill(10, AttackType::PHYSICAL);
        EXPECT_LT(textBottomOverBar(), 0.6f) << "starts just above the bar";
        // Samples every 10 ticks through the text's showing, so a dip onto the bar midway is
        // caught too.
        for (int tick = 0; tick < 130; tick += 10) {
            EXPECT_GT(textBottomOverBar(), 0.1f) << "tick " << tick;
            Step(10);
        }
        armored->GetTransform().SetPosition({2, -2, 0}); // walked on
    }
}

} // namespace
