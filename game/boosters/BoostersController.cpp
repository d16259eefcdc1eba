/*
 * Keeps one flag per booster type, raised by a purchase and lowered by use, refund or the end of a
 * level. A drop goes through ApplyBooster, which lowers the flag, tells the listeners and starts
 * Strike as a routine. Strike waits, then plays the sound and hits the enemies it finds.
 */
#include "boosters/BoostersController.h"

#include "audio/SoundController.h"
#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/LevelRoutineHost.h"
#include "economy/BalanceController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemysController.h"

namespace Core::Game {

using Core::Configs::PriceInfo;

BoostersController::BoostersController() : selectedBoosters(NoneSelected()) {}

void BoostersController::Init() {
    StateController::Init();
    subscription = Core::Events::EventManager::Subscribe(this, &BoostersController::OnFinishedLevel);
}

void BoostersController::Reset() {
    StateController::Reset();
    subscription.Reset();
}

// Every type needs an entry, because HasActiveBooster reads with at(), which throws for a missing
// key. A new BoosterType member has to be added here too.
BoostersController::BoosterSelection BoostersController::NoneSelected() {
    return {{BoosterType::BOMB, false},
            {BoosterType::FROST, false},
            {BoosterType::MAGIC, false},
            {BoosterType::PHYSICS, false}};
}

const BoostersController::BoostersInfo&
BoostersController::GetBoosterInfoByType(BoosterType boosterType) const {
    return Core::Configs::ConfigHolder::Instance->BoostersConfig().GetBoosterInfoByType(boosterType);
}

bool BoostersController::TrySelectBooster(BoosterType boosterType) {
    // The first amount is zero, so only crystals are charged.
    const PriceInfo price(0, GetBoosterInfoByType(boosterType).HardCurrency());
    BalanceController& balance = *BalanceController::Instance;
    if (!(balance.Balance() >= price)) return false;
    balance.SubBalance(price);
    selectedBoosters[boosterType] = true;
    return true;
}

void BoostersController::ResetSelectedBoosters() { selectedBoosters = NoneSelected(); }

// With BOMB selected before and both BOMB and FROST selected now, BOMB stays and FROST is cleared.
// A type absent from `before` counts as not selected then. No crystals are returned here.
void BoostersController::UnselectBoughtSince(const BoosterSelection& before) {
    for (auto& [type, selected] : selectedBoosters) {
        auto was = before.find(type);
        if (was == before.end() || !was->second) selected = false;
    }
}

void BoostersController::ApplyBooster(BoosterType type, Engine::Vector3 position, const BoostersInfo& info,
                                      Core::Configs::AudioClipType mainAudioEffect) {
    // Lowered before the event fires, because BoosterUI's handler asks HasActiveBooster to decide
    // whether to hide the button.
    selectedBoosters[type] = false;
    Core::Events::EventManager::Fire(Core::Events::ApplyBooster(type));
    // A strike still waiting ends with the level scene.
    if (Engine::Component* host = Core::State::LevelRoutineHost::Get())
        host->StartRoutine(Strike(type, position, info, mainAudioEffect));
}

// Position and settings are taken by value: the routine resumes after ApplyBooster has returned,
// when references to the caller's data might no longer be valid.
Engine::Routine BoostersController::Strike(BoosterType type, Engine::Vector3 position, BoostersInfo info,
                                           Core::Configs::AudioClipType mainAudioEffect) {
    co_await Engine::WaitForSeconds{STRIKE_DELAY};
    Core::Game::SoundController::Instance->Play(mainAudioEffect, 1.0f);
    // Whoever stands in the circle when the strike lands, not at the drop.
    for (TD::Game::Enemy* enemy : EnemysController::Instance->GetNearestEnemies(position, info.Radius())) {
        enemy->TryKill(info.Damage(), info.AttackType());
        // Frost slows every enemy it reaches, the immune and the killed ones too.
        if (type == BoosterType::FROST) enemy->SlowDown(info.AuraDuration());
    }
}

} // namespace Core::Game
