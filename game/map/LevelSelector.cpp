/*
 * Shows one level on the map and reacts to taps on it. Init stores the level and draws its number,
 * flag, ground and stars from the state it is given. OnClick asks the progress controller for the
 * state again and either passes the level to LevelController or explains the refusal.
 */
#include "map/LevelSelector.h"

#include "audio/SoundController.h"
#include "configs/ConfigHolder.h"
#include "level/LevelController.h"
#include "map/LevelSelectorStars.h"
#include "ui/TextAnimation.h"

#include <algorithm>
#include <string>

namespace TD::Game::Map {

void LevelSelector::Init(const LevelStateData& levelStateData,
                         const Core::Configs::LevelsConfig& levelsConfig) {
    // Stored first, because SetLevelText reads it without a test.
    levelInfo = levelsConfig.GetLevelInfoById(levelStateData.LevelId);
    SetLevelText(levelsConfig);
    SetFlagView(levelStateData.State);
    SetGroundView(levelStateData.State);
    if (stars) stars->Init(levelStateData.CollectedStarsCount);
}

void LevelSelector::OnClick() {
    // A tap before Init has no level to open.
    if (!levelInfo) return;
    const auto& data = Core::Game::LevelsProgressController::Instance->GetLevelStateDataById(levelInfo->Id());
    if (data.State == LevelState::LOCKED) return RefuseLocked();
    Core::Game::LevelController::Instance->TryShowStartLevelWindow(*levelInfo, true);
}

// Levels open in the order of the list: the one before this opens it.
void LevelSelector::RefuseLocked() {
    const auto& ids = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds();
    const auto at = std::find(ids.begin(), ids.end(), levelInfo->Id());
    // The first level has no level before it, and an id missing from the list has no known
    // neighbour, so both return without text or sound. The test also keeps at - 1 below inside the
    // list.
    if (at == ids.begin() || at == ids.end()) return;
    if (lockedText)
        lockedText->Show("complete level " +
                         std::to_string(Core::Configs::LevelsConfig::GetLevelIndexByLevelId(*(at - 1))) +
                         " first");
    // Played even when no text object is set.
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::REFUSED, 0.8f);
}

void LevelSelector::SetLevelText(const Core::Configs::LevelsConfig& levelsConfig) {
    if (levelText) levelText->SetText(std::to_string(levelsConfig.GetLevelIndexByLevelId(levelInfo->Id())));
}

void LevelSelector::SetFlagView(LevelState state) {
    // The lookup runs before the renderer is tested, so it happens even when no renderer is set;
    // SetGroundView works the same way.
    const Engine::Sprite& sprite = flagSettings.Get(state, "cant find flag sprite by level state {0}");
    if (flagSpriteRenderer) flagSpriteRenderer->SetSprite(sprite);
}

void LevelSelector::SetGroundView(LevelState state) {
    const Engine::Sprite& sprite = groundSettings.Get(state, "cant find ground sprite by level state {0}");
    if (groundSpriteRendere) groundSpriteRendere->SetSprite(sprite);
}

} // namespace TD::Game::Map
