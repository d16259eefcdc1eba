#include "map/LevelSelector.h"

#include "level/LevelController.h"
#include "map/LevelSelectorStars.h"

#include <string>

namespace TD::Game::Map {

void LevelSelector::Init(const LevelStateData& levelStateData,
                         const Core::Configs::LevelsConfig& levelsConfig) {
    levelInfo = levelsConfig.GetLevelInfoById(levelStateData.LevelId);
    SetLevelText(levelsConfig);
    SetFlagView(levelStateData.State);
    SetGroundView(levelStateData.State);
    if (stars) stars->Init(levelStateData.CollectedStarsCount);
}

void LevelSelector::OnClick() {
    if (!levelInfo) return;
    const auto& data = Core::Game::LevelsProgressController::Instance->GetLevelStateDataById(levelInfo->Id());
    if (data.State == LevelState::LOCKED) return;
    Core::Game::LevelController::Instance->TryShowStartLevelWindow(*levelInfo, true);
}

void LevelSelector::SetLevelText(const Core::Configs::LevelsConfig& levelsConfig) {
    if (levelText) levelText->SetText(std::to_string(levelsConfig.GetLevelIndexByLevelId(levelInfo->Id())));
}

void LevelSelector::SetFlagView(LevelState state) {
    const Engine::Sprite& sprite = flagSettings.Get(state, "cant find flag sprite by level state {0}");
    if (flagSpriteRenderer) flagSpriteRenderer->SetSprite(sprite);
}

void LevelSelector::SetGroundView(LevelState state) {
    const Engine::Sprite& sprite = groundSettings.Get(state, "cant find ground sprite by level state {0}");
    if (groundSpriteRendere) groundSpriteRendere->SetSprite(sprite);
}

} // namespace TD::Game::Map
