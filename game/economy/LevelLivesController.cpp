/*
 * Clamps the lives between 0 and the configured total and announces them with the stars they earn.
 * Init must run first, since SetHealth and GetStars read the config through its pointer.
 */
#include "economy/LevelLivesController.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"

#include <algorithm>

namespace Core::Game {

void LevelLivesController::Init() {
    levelLivesConfig = &Core::Configs::ConfigHolder::Instance->LevelLivesConfig();
}

void LevelLivesController::SetHealth() {
    // Set before the lives: SetLives clamps to this ceiling, which is 0 until the first refill.
    _maxLives = levelLivesConfig->TotalLives();
    SetLives(_maxLives);
}

void LevelLivesController::DecLives(int32_t value) { SetLives(CurrentLives() - value); }

int32_t LevelLivesController::GetStars() const { return levelLivesConfig->GetStarsByLives(currentLives_); }

void LevelLivesController::SetLives(int32_t value) {
    currentLives_ = std::clamp(value, 0, _maxLives);
    // Every call that leaves no lives loses, before the new lives are announced.
    if (currentLives_ <= 0 && noLivesLeft) noLivesLeft();
    Core::Events::EventManager::Fire(Core::Events::LevelLivesChange(currentLives_, GetStars()));
}

} // namespace Core::Game
