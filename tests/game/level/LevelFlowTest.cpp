/*
 * Follows a level from loading to its end: the order of announcements, the preview panels and path
 * arrows before a wave, the release of enemies, the completion of waves, and the win or loss. Load
 * brings up the scene, StartWave sets the enemies going, and Step lets them appear and walk. The
 * end then shows up in the fixture's records of completed waves, finishes and windows. Most levels
 * are written inline to make the timing easy to work out, while a few tests use the shipped level
 * "000".
 */
#include "game/level/LevelFixture.h"

#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "economy/LevelsProgressController.h"
#include "economy/PlayerProgressController.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "level/EnemySpawnPoint.h"
#include "level/EnemySpawnPointView.h"
#include "level/InvulnerabilityCard.h"
#include "level/Road.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"

#include "engine/Templates.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Core::Configs::WindowType;
using nlohmann::json;

class LevelFlowTest : public LevelFixture {
protected:
    // The tick on which each enemy joined the active list, from the tick the wave was started.
    std::vector<int64_t> ReleaseTicks(int64_t ticks) {
        // The list is read before each step, so an enemy that joins during StartWave itself counts
        // as tick 0.
        const int64_t start = game.world->TickCount();
        Level().StartWave();
        std::vector<int64_t> released;
        size_t known = 0;
        for (int64_t i = 0; i < ticks; ++i) {
            // Counts by the length of the list: it must be empty at the start, and no enemy may
            // leave it while ticks are counted, or later arrivals would be missed. Enemies that
            // join together get the same tick.
            for (; known < Enemies().ActiveEnemies().size(); ++known)
                released.push_back(game.world->TickCount() - start);
            Step();
        }
        return released;
    }

    // Looks the panels up afresh on each call, since they disappear after their countdown and an
    // earlier result may point at removed ones.
    std::vector<TD::Game::EnemySpawnPointView*> Panels() {
        return Engine::FindWithTag("UI_DINAMIC")->GetComponentsInChildren<TD::Game::EnemySpawnPointView>();
    }
};

TEST_F(LevelFlowTest, LoadingALevelAnnouncesItInOrder) {
    std::vector<std::string> names;
    struct Recorder {
        std::vector<std::string>* names;
        void Click(const Core::Events::LevelClick&) { names->push_back("LevelClick"); }
        void Lives(const Core::Events::LevelLivesChange& e) {
            names->push_back("Lives " + std::to_string(e.Lives) + "/" + std::to_string(e.Stars));
        }
        void Coins(const Core::Events::LevelBalanceChange& e) {
            names->push_back("Coins " + std::to_string(e.Coins));
        }
        void Scene(const Core::Events::SceneChanged& e) {
            names->push_back(Core::Configs::EnumName(e.SceneType));
        }
        void Start(const Core::Events::StartLevel& e) { names->push_back("StartLevel " + e.LevelId); }
    } recorder{&names};
    using namespace Core::Events;
    // Must come before Load, as the events to be recorded are fired while it runs.
    EventManager::Subscribe(&recorder, Action<LevelClick>(&Recorder::Click, &recorder));
    EventManager::Subscribe(&recorder, Action<LevelLivesChange>(&Recorder::Lives, &recorder));
    EventManager::Subscribe(&recorder, Action<LevelBalanceChange>(&Recorder::Coins, &recorder));
    EventManager::Subscribe(&recorder, Action<SceneChanged>(&Recorder::Scene, &recorder));
    EventManager::Subscribe(&recorder, Action<StartLevel>(&Recorder::Start, &recorder));

    const auto& level = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000");
    Load(level);

    const int total = Core::Configs::ConfigHolder::Instance->LevelLivesConfig().TotalLives();
    // The order is part of what is checked: lives and coins are announced before the scene change,
    // and StartLevel comes last. The 2 after the slash is the star value for full lives.
    EXPECT_EQ(names, (std::vector<std::string>{"LevelClick", "Lives " + std::to_string(total) + "/2",
                                               "Coins " + std::to_string(level.StartBalance()), "GAME",
                                               "StartLevel 000"}));
    EXPECT_EQ(Core::Game::PlayerProgressController::Instance->ActiveLevelId(), "000");
    ASSERT_NE(Engine::Find("SpawnPoint0"), nullptr) << "the road was cloned into the level scene";
}

TEST_F(LevelFlowTest, LoadingALevelForgetsTheTowersOfTheLastOne) {
    const LevelInfo& level = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000");
    Load(level);
    auto& towers = *Core::Game::TowerController::Instance;
    TD::Game::Tower* tower = nullptr;
    Core::Game::TowerController::FailReasons reason{};
    // Without a bought tower the final count of 0 would prove nothing, hence the ASSERTs here.
    ASSERT_TRUE(towers.TryBuyTower(Core::Configs::TowerType::ARCHER, tower, reason));
    ASSERT_EQ(towers.TowerCount(), 1u);
    Load(level);
    EXPECT_EQ(towers.TowerCount(), 0u) << "the tower went with the old level scene";
}

TEST_F(LevelFlowTest, QueuedAndParallelWavesReleaseOnTime) {
    struct Case {
        bool queue;
        std::vector<double> seconds; // release times of the entries of 5 and of 2 enemies
        double complete;
    };
    // An entry spreads its enemies over 10 s: 5 of them come 2 s apart, 2 of them 5 s apart.
    // Queued, the second entry waits for the first, giving 10 and 15 and an end at 20. In parallel
    // both start at 0, so 0, 2, 4, 6, 8 and 0, 5 merge, and the wave ends at 10.
    const Case cases[] = {{true, {0, 2, 4, 6, 8, 10, 15}, 20}, {false, {0, 0, 2, 4, 5, 6, 8}, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue ? "queued" : "parallel");
        Load(MakeLevel(
            json::array({{{"isQueue", c.queue}, {"wavesInfo", {Entry("VAR1", 5), Entry("VAR2_EASY", 2)}}}})));
        // Both cases share the fixture's record, so the first one's completion must not be counted
        // in the second.
        completeWaves.clear();
        // No tick passes between this and the start taken in ReleaseTicks, so releases and
        // completion are measured from the same moment.
        const int64_t start = game.world->TickCount();
        // 22 s outlast the longer case, which completes at 20 s.
        std::vector<int64_t> released = ReleaseTicks(22 * 60);
        std::sort(released.begin(), released.end());
        ASSERT_EQ(released.size(), c.seconds.size());
        for (size_t i = 0; i < released.size(); ++i)
            EXPECT_NEAR(static_cast<double>(released[i]), c.seconds[i] * 60, 2) << "enemy " << i;
        ASSERT_EQ(completeWaves.size(), 1u);
        EXPECT_NEAR(static_cast<double>(completeWaves[0].tick - start), c.complete * 60, 2);
        EXPECT_TRUE(completeWaves[0].isLast);
    }
}

TEST_F(LevelFlowTest, WavesCountUpAndOnlyTheLastEndsThePreviews) {
    const json wave = {{"isQueue", false}, {"wavesInfo", {Entry("VAR1", 1)}}};
    Load(MakeLevel(json::array({wave, wave, wave})));
    EXPECT_EQ(Level().GetWavesDescription(), "Wave 1 / 3");
    ASSERT_EQ(Panels().size(), 1u) << "the first wave is previewed at once";
    Level().StartWave();
    Level().StartWave(); // a second press during the wave is ignored
    EXPECT_EQ(Level().GetWavesDescription(), "Wave 1 / 3");
    Step(2);
    EXPECT_EQ(Enemies().ActiveEnemies().size(), 1u);
    // The first two rounds wait for a wave to end and start the next. The third presses start
    // after the last wave, which must add neither an enemy nor a completion to the three checked
    // below.
    for (int waveIndex = 1; waveIndex <= 3; ++waveIndex) {
        while (Level().IsWaveStarted())
            Step();
        Level().StartWave();
    }
    // Longer than a wave's 10 s, so panels have had time to shrink away and any extra wave would
    // have shown up.
    Step(12 * 60);
    ASSERT_EQ(completeWaves.size(), 3u);
    EXPECT_FALSE(completeWaves[0].isLast);
    EXPECT_FALSE(completeWaves[1].isLast);
    EXPECT_TRUE(completeWaves[2].isLast);
    EXPECT_EQ(Enemies().ActiveEnemies().size(), 3u);
    EXPECT_TRUE(Panels().empty()) << "every panel shrank away and none follows the last wave";
    EXPECT_TRUE(finishedTicks.empty()) << "enemies are still walking";
}

TEST_F(LevelFlowTest, PreviewGroupsEntriesBySpawnPointInOrderOfFirstUse) {
    // Road VAR6 has two spawn points; road 1 is listed first.
    Load(MakeLevel(json::array({{{"isQueue", true},
                                 {"wavesInfo",
                                  {Entry("VAR1_BOMB_RESIST", 4, 1), Entry("VAR6_ONLY_PHYSICS", 3, 0),
                                   Entry("VAR2_DESERT_BOMB_RESIST", 2, 1)}}}}),
                   "VAR6"));
    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 2u);
    // Any spawn point leads to its road, whose list is in road index order. The panels follow the
    // entries instead, so panel 0 belongs to point 1.
    const auto& points =
        Engine::Find("SpawnPoint0")->GetComponentInParent<TD::Game::Road>()->EnemySpawnPoints();
    // Waypoint 0 is the spawn point itself, so the panel stands on the first real waypoint after
    // it.
    EXPECT_EQ(panels[0]->GetTransform().GetPosition(),
              points[1]->WayPoints()[1]->GetTransform().GetPosition());
    EXPECT_EQ(panels[1]->GetTransform().GetPosition(),
              points[0]->WayPoints()[1]->GetTransform().GetPosition());

    // Reads only the cards that are showing, since a panel also keeps cards for attack types
    // nobody is immune to.
    auto counts = [](TD::Game::EnemySpawnPointView* panel) {
        std::vector<std::string> shown;
        for (const auto& [type, card] : panel->iconsDict)
            if (card->GetGameObject().ActiveSelf())
                shown.push_back(std::string(Core::Configs::EnumName(type)) + " " +
                                card->countText->GetText());
        return shown;
    };
    // The numbers are enemies immune to the attack type: 4 + 2 against BOMB on road 1, and on road
    // 0 the same 3 enemies counted once under each of their three immunities.
    EXPECT_EQ(counts(panels[0]), (std::vector<std::string>{"BOMB x6"})) << "both entries of road 1 summed";
    EXPECT_EQ(counts(panels[1]), (std::vector<std::string>{"BOMB x3", "FROST x3", "NATURE x3"}));
    EXPECT_TRUE(panels[0]->immuneText->ActiveSelf());
}

TEST_F(LevelFlowTest, AttackTypeCountsKeepTheirKeysAndSumImmunities) {
    using Core::Configs::AttackType;
    const auto level = MakeLevel(
        json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR6_ONLY_PHYSICS", 4), Entry("VAR1", 7)}}}}));
    const auto& entries = level.WavesInfo()[0].WavesInfo();
    // The 4 enemies count under each of their immunities, while the 7 of VAR1 have none and add
    // nothing. PHYSICAL stays in the result with 0 instead of being left out.
    EXPECT_EQ(Core::Game::LevelController::GetAttackTypeVariantsByWave({&entries[0], &entries[1]}),
              (TD::Game::AttackTypeVariants{{AttackType::BOMB, 4},
                                            {AttackType::FROST, 4},
                                            {AttackType::NATURE, 4},
                                            {AttackType::PHYSICAL, 0}}));

    Load(MakeLevel(json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR1", 3)}}}})));
    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 1u);
    for (const auto& [type, card] : panels[0]->iconsDict)
        EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panels[0]->immuneText->ActiveSelf()) << "no immunity, no caption";
}

TEST_F(LevelFlowTest, StartWaveStopsTheLightAndCountsThePanelDown) {
    Load(MakeLevel(json::array({{{"isQueue", false}, {"wavesInfo", {Entry("VAR1", 1)}}}})));
    auto* spawnPoint = Engine::Find("SpawnPoint0")->GetComponent<TD::Game::EnemySpawnPoint>();
    Step(30);
    // An arrow counts as lit while its alpha is above 0, so one that is still fading is included.
    auto litArrows = [&] {
        int lit = 0;
        for (const auto& arrow : spawnPoint->Arrows())
            lit += arrow->GetColor().a > 0;
        return lit;
    };
    EXPECT_GT(litArrows(), 0) << "a light runs along the path before the wave";
    Engine::Time::SetTimeScale(0);
    // Read before the wave starts: a full panel means the countdown has not begun, although 30
    // ticks have passed.
    const float frozenFill = Panels()[0]->fillImage->GetFillAmount();
    Step(60);
    Engine::Time::SetTimeScale(1);
    Level().StartWave();
    Step(60);
    EXPECT_EQ(litArrows(), 0) << "fades already begun end, no new one starts";
    EXPECT_EQ(frozenFill, 1.0f);
    // One of the 10 seconds is gone, so 0.9 is left. The ticks before the start do not count, or
    // the fill would be lower.
    EXPECT_NEAR(Panels()[0]->fillImage->GetFillAmount(), 0.9f, 0.01f);
    // Together with the 60 ticks above this makes 10.5 s, half a second more than the countdown,
    // for the shrinking.
    Step(9 * 60 + 30);
    EXPECT_TRUE(Panels().empty()) << "10 s after the start the panel shrinks away";
}

TEST_F(LevelFlowTest, ArrowsStandEveryHalfUnitAlongEachSegment) {
    // Segments of 2.3, 0.4 and 1.0 units: 4, 0 and 2 arrows.
    auto root = std::make_unique<Engine::GameObject>("Path");
    // Relative to the path's root, which is placed at (1, 1) below; in the world the corners are
    // (3.3, 1), (3.3, 1.4) and (2.3, 1.4).
    const Engine::Vector3 points[] = {{2.3f, 0}, {2.3f, 0.4f}, {1.3f, 0.4f}};
    for (const auto& p : points)
        Engine::GameObject::Create("WayPoint", &root->GetTransform())->GetTransform().SetLocalPosition(p);
    auto* spawnPoint = root->AddComponent<TD::Game::EnemySpawnPoint>();
    // Set before Adopt, because the arrows are expected to be there right after it, without a Step
    // in between.
    spawnPoint->arrowOrigin = "Level/PathArrow";
    // The world takes over the root, but the object itself does not move in memory, so spawnPoint
    // stays valid.
    game.world->Adopt(std::move(root), nullptr, Engine::Vector3(1, 1, 0));

    ASSERT_EQ(spawnPoint->WayPoints().size(), 4u) << "the spawn point itself comes first";
    const auto& arrows = spawnPoint->Arrows();
    ASSERT_EQ(arrows.size(), 6u);
    // Each segment starts with an arrow at its own beginning and gets one per full 0.5 units: 2.3
    // gives 4, from x = 1 to 2.5. The 0.4 segment is too short for any, and the last one, running
    // left from 3.3, gives 3.3 and 2.8.
    const Engine::Vector3 expected[] = {{1, 1}, {1.5f, 1}, {2, 1}, {2.5f, 1}, {3.3f, 1.4f}, {2.8f, 1.4f}};
    const float rotations[] = {0, 0, 0, 0, 180, 180};
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(arrows[i]->GetTransform().GetPosition().x, expected[i].x, 1e-4);
        EXPECT_NEAR(arrows[i]->GetTransform().GetPosition().y, expected[i].y, 1e-4);
        // Adding 360 before the remainder makes -180 and 180 read the same.
        EXPECT_NEAR(std::fmod(arrows[i]->GetTransform().GetRotation() + 360, 360), rotations[i], 1e-3);
        EXPECT_EQ(arrows[i]->GetColor().a, 0) << "arrows rest invisible";
    }
}

TEST_F(LevelFlowTest, KillingTheLastEnemyWinsOnlyAfterTheLastWave) {
    Load(MakeLevel(json::array({{{"isQueue", false}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}}})));
    // Tried with both arguments, here before the wave and below with the only enemy dead: neither
    // may end the level before the last wave has completed.
    Level().TryWinLevel(false);
    EXPECT_TRUE(finishedTicks.empty()) << "no wave has completed yet";
    Level().StartWave();
    Step();
    ASSERT_EQ(Enemies().ActiveEnemies().size(), 1u);
    // The only enemy dies while the wave still counts down to its completion.
    EXPECT_TRUE(Enemies().ActiveEnemies()[0]->TryKill(1000, Core::Configs::AttackType::BOMB));
    EXPECT_TRUE(finishedTicks.empty());
    Level().TryWinLevel(true);
    EXPECT_TRUE(finishedTicks.empty());

    Step(10 * 60);
    ASSERT_EQ(completeWaves.size(), 1u);
    ASSERT_EQ(finishedTicks.size(), 1u) << "the last wave's completion wins the level";
    // The win comes on the very tick of the completion, not on a later check.
    EXPECT_EQ(finishedTicks[0], completeWaves[0].tick);
    auto entry = Core::Game::LevelsProgressController::Instance->GetLevelStateDataById("000");
    // The stored value counts from zero, so 2 stands for three stars.
    EXPECT_EQ(entry.CollectedStarsCount, 2) << "full lives give three stars";
    Step(100);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].type, WindowType::WIN_WINDOW);
    EXPECT_NEAR(static_cast<double>(windows[0].tick - finishedTicks[0]), 90, 2) << "1.5 s after the win";
}

TEST_F(LevelFlowTest, AWholeLevelOfWalkersTakesEveryLifeAndIsLost) {
    const auto& level = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000");
    Load(level);
    // Starts each wave as soon as the one before it is over and builds no towers. The limit of 300
    // s keeps a level that never ends from hanging the test; the ASSERT after the loop then
    // reports it.
    for (int tick = 0; tick < 300 * 60 && finishedTicks.empty(); ++tick) {
        if (!Level().IsWaveStarted() && !Level().IsLastWave()) Level().StartWave();
        Step();
    }
    ASSERT_EQ(finishedTicks.size(), 1u) << "the level never ended";
    EXPECT_EQ(Core::Game::LevelLivesController::Instance->CurrentLives(), 0);
    EXPECT_EQ(lives.back(), 0);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0) << "a lost level pauses the game";
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].type, WindowType::LOSE_WINDOW);
    EXPECT_NE(Engine::FindWithTag("UI")->GetTransform().Find("LoseWindow"), nullptr)
        << "opened on the UI canvas";
    // Enemies that reached the end of the road remain active instead of being removed after their
    // first bite.
    EXPECT_FALSE(Enemies().ActiveEnemies().empty());
    EXPECT_EQ(Core::Game::LevelBalanceController::Instance->Coins(), level.StartBalance())
        << "no enemy was killed";
}

} // namespace
