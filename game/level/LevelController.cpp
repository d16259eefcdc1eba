/*
 * Runs one level on three pieces of state: curWaveIndex, startedWave and won. LoadLevel clears
 * them, stores the new level and sets its lives and coins; SpawnRoad then uses the stored level to
 * pick a road and preview the first wave. StartWave hands the current wave to the enemies
 * controller, and CompleteWave moves the index on and previews the next one. TryWinLevel ends the
 * level once the index has passed the last wave and no enemy is left, while LoseLevel ends it when
 * the lives run out.
 */
#include "level/LevelController.h"

#include "analytics/AnalyticsController.h"
#include "audio/SoundController.h"
#include "boosters/BoostersController.h"
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/LevelRoutineHost.h"
#include "economy/BalanceController.h"
#include "economy/LevelBalanceController.h"
#include "economy/LevelLivesController.h"
#include "economy/LevelsProgressController.h"
#include "economy/LocksController.h"
#include "economy/PlayerProgressController.h"
#include "enemies/EnemysController.h"
#include "level/EnemySpawnPoint.h"
#include "level/Road.h"
#include "towers/TowerController.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Game {
namespace {

using Core::Configs::AttackType;
using Core::Configs::AudioClipType;
using Core::Configs::WindowType;
using Core::Events::EventManager;

Core::Configs::ConfigHolder& Configs() { return *Core::Configs::ConfigHolder::Instance; }

// The star count is taken by value, so the coroutine keeps its own copy across the 1.5 second
// wait.
Engine::Routine ShowWinWindow(int32_t stars) {
    co_await Engine::WaitForSeconds{1.5};
    Core::Game::UI::WindowsController::Instance->ShowWindow(Core::Game::UI::WinWindowArguments{stars});
}

} // namespace

void LevelController::Init() {
    // The callback holds a plain pointer to this controller, which therefore has to outlive the
    // registration.
    LevelLivesController::Instance->OnNoLivesLeft([this] { LoseLevel(); });
}

void LevelController::TryShowStartLevelWindow(const LevelInfo& levelInfo, bool activeCloseButton) {
    if (LocksController::Instance->IsLocked(Configs().LevelsConfig().StartLevelWindowActiveOnLevel())) {
        LoadLevel(levelInfo);
        return;
    }
    Core::Game::UI::WindowsController::Instance->ShowWindow(
        Core::Game::UI::StartLevelWindowArguments{levelInfo, activeCloseButton});
}

void LevelController::LoadLevel(const LevelInfo& info) {
    // `info` may be the current level itself (a reload), which is replaced below.
    const LevelInfo levelInfo = info; // NOLINT(performance-unnecessary-copy-initialization)
    EventManager::Fire(Core::Events::LevelClick());
    // The index goes back to 0 before the new level is stored, so an index left from a longer
    // level can't point past the end of a shorter wave list.
    ResetLevel();
    currentLevelInfo = levelInfo;
    Core::Game::ScenesController::Instance->LoadGame();
    levelCoefficient = 0;
    LevelLivesController::Instance->SetHealth();
    LevelBalanceController::Instance->SetCoins(levelInfo.StartBalance());
    Core::Game::SoundController::Instance->Play(AudioClipType::START_LEVEL, 1.0f);
    Core::Game::AnalyticsController::StartLevel(levelInfo.Id());
    PlayerProgressController::Instance->SetActiveLevelId(levelInfo.Id());
}

void LevelController::ReloadLevel() {
    if (!currentLevelInfo) throw std::runtime_error("cant reload level, no level loaded");
    LoadLevel(*currentLevelInfo);
}

TD::Game::Road* LevelController::SpawnRoad(Engine::Transform* parent) {
    // Reads currentLevelInfo without a test, so a level has to be loaded before a road is spawned.
    const std::string& roadTemplate = Configs().LevelsConfig().GetRoadByType(currentLevelInfo->RoadType());
    Engine::GameObject* road = Engine::Instantiate(roadTemplate, parent);
    currentRoad = road->GetComponent<TD::Game::Road>();
    if (!currentRoad) throw std::runtime_error("road template " + roadTemplate + " has no Road");
    // Comes after currentRoad is set, since the preview returns quietly without a road.
    StartAnimateEnemyPath();
    return currentRoad.Get();
}

void LevelController::StartAnimateEnemyPath() {
    // Ends the previews after the last wave. It also guards the reads below: WaveCount is 0 while
    // no level is loaded, so past this line currentLevelInfo is set and the index is in range.
    if (curWaveIndex >= WaveCount() || !currentRoad) return;
    const auto& entries = currentLevelInfo->WavesInfo()[curWaveIndex].WavesInfo();
    // Road indices in order of first appearance, without repeats: entries on roads 1, 0, 1 give 1,
    // 0. Each road is then animated once with all its entries together, so its counts are sums
    // over the whole wave.
    std::vector<int32_t> roadOrder;
    for (const WaveEnemys& entry : entries)
        if (std::find(roadOrder.begin(), roadOrder.end(), entry.RoadIndex()) == roadOrder.end())
            roadOrder.push_back(entry.RoadIndex());
    const auto& spawnPoints = currentRoad->EnemySpawnPoints();
    for (int32_t roadIndex : roadOrder) {
        std::vector<const WaveEnemys*> group;
        for (const WaveEnemys& entry : entries)
            if (entry.RoadIndex() == roadIndex) group.push_back(&entry);
        // The index comes from the level's data and the list from the road template, so a mismatch
        // between the two stops here instead of reading outside the list.
        if (roadIndex < 0 || static_cast<size_t>(roadIndex) >= spawnPoints.size())
            throw std::runtime_error("road has no spawn point " + std::to_string(roadIndex));
        spawnPoints[roadIndex]->Animate(GetAttackTypeVariantsByWave(group));
    }
}

TD::Game::AttackTypeVariants
LevelController::GetAttackTypeVariantsByWave(const std::vector<const WaveEnemys*>& enemysWaves) {
    // Starts with the four types at 0, so they are reported in this order even when nobody is
    // immune. For example, 5 enemies immune to FROST and 3 immune to FROST and BOMB give BOMB 3,
    // FROST 8, NATURE 0, PHYSICAL 0.
    TD::Game::AttackTypeVariants variants = {
        {AttackType::BOMB, 0}, {AttackType::FROST, 0}, {AttackType::NATURE, 0}, {AttackType::PHYSICAL, 0}};
    const auto& enemysConfig = Configs().EnemysConfig();
    for (const WaveEnemys* entry : enemysWaves) {
        for (AttackType immune : enemysConfig.GetEnemyInfoByType(entry->EnemyType()).ImmuneForAttack()) {
            auto found = std::find_if(variants.begin(), variants.end(),
                                      [immune](const auto& pair) { return pair.first == immune; });
            // An immunity outside the four starting types gets an entry of its own at the end.
            if (found == variants.end())
                variants.emplace_back(immune, entry->Count());
            else
                found->second += entry->Count();
        }
    }
    return variants;
}

void LevelController::StartWave() {
    if (startedWave || curWaveIndex >= WaveCount()) return;
    // Set before the calls below, so a listener that asks for a wave again is ignored.
    // CompleteWave clears it.
    startedWave = true;
    std::vector<Engine::Ref<TD::Game::EnemySpawnPoint>> spawnPoints;
    // A copy, which is then moved into the call; the road keeps its own list for the next preview.
    if (currentRoad) spawnPoints = currentRoad->EnemySpawnPoints();
    EnemysController::Instance->StartWave(currentLevelInfo->WavesInfo()[curWaveIndex],
                                          std::move(spawnPoints));
    EventManager::Fire(Core::Events::StartWave());
    Core::Game::SoundController::Instance->Play(AudioClipType::START_WAVE, 2.0f);
}

std::string LevelController::GetWavesDescription() const {
    return "Wave " + std::to_string(curWaveIndex + 1) + " / " + std::to_string(WaveCount());
}

void LevelController::CompleteWave() {
    // The index moves on before anything else, because the last-wave test, the event's listeners
    // and the preview all read it. With three waves, completing the third makes it 3, and 3 >= 3
    // marks the last.
    curWaveIndex += 1;
    startedWave = false;
    const bool isLast = IsLastWave();
    EventManager::Fire(Core::Events::CompleteWave(isLast));
    StartAnimateEnemyPath();
    if (!isLast) {
        Core::Game::SoundController::Instance->Play(AudioClipType::WAVE_DONE, 1.0f);
        return;
    }
    // The last enemy may have died while the final wave was still counting down to its completion; then
    // no later kill would test the win, so the last wave tests it itself.
    TryWinLevel(EnemysController::Instance->HasEnemys());
}

bool LevelController::IsLastWave() const { return curWaveIndex >= WaveCount(); }

void LevelController::TryWinLevel(bool hasEnemys) {
    // Both conditions are needed: the field can be empty between waves, and enemies can still be
    // walking after the final wave has been released.
    if (hasEnemys || curWaveIndex < WaveCount()) return;
    BalanceController::Instance->AddBalance(currentLevelInfo->Reward());
    const int32_t stars = LevelLivesController::Instance->GetStars();
    LevelsProgressController::Instance->CompleteLevel(currentLevelInfo->Id(), stars);
    // Set before the event, so a listener that leads to OnLevelFail already finds the level won.
    won = true;
    // Boosters bought for the level are forgotten as it finishes (their controller hears it).
    EventManager::Fire(Core::Events::FinishedLevel(true));
    // Without a host no win window opens, but the reward and the stars have been handed over by
    // then.
    if (Engine::Component* host = Core::State::LevelRoutineHost::Get())
        host->StartRoutine(ShowWinWindow(stars));
    Core::Game::AnalyticsController::CompleteLevel(currentLevelInfo->Id(), stars + 1);
}

void LevelController::LoseLevel() {
    Core::Game::UI::WindowsController::Instance->ShowWindow(WindowType::LOSE_WINDOW);
    // The time controller pauses the game as it hears the loss.
    EventManager::Fire(Core::Events::FinishedLevel(false));
}

// A won play is never reported failed too, though the pause window can still be left through Home in
// the moment before the win window opens.
void LevelController::OnLevelFail() {
    // The index counts from 0, so leaving during the first wave is reported as wave 1.
    if (currentLevelInfo && !won)
        Core::Game::AnalyticsController::FailLevel(currentLevelInfo->Id(), curWaveIndex + 1);
}

void LevelController::ResetLevel() {
    startedWave = false;
    curWaveIndex = 0;
    won = false;
    EnemysController::Instance->Reset();
    TowerController::Instance->ResetLevel();
    BoostersController::Instance->ResetLevel();
}

int32_t LevelController::WaveCount() const {
    // Counting 0 waves without a level makes StartWave and the preview do nothing then.
    return currentLevelInfo ? static_cast<int32_t>(currentLevelInfo->WavesInfo().size()) : 0;
}

} // namespace Core::Game
