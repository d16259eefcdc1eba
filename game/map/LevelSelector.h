#pragma once

#include "configs/LevelsConfig.h"
#include "economy/LevelsProgressController.h"
#include "map/ViewSettings.h"
#include "touch/SpriteRendererButton.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include <optional>

namespace TD::Game::UI {
class TextAnimation;
}

namespace TD::Game::Map {

class LevelSelectorStars;

/// One level on the map: its number, a flag and a ground patch whose pictures tell its state, and its stars.
/// A tap opens the level unless it is locked.
class LevelSelector final : public SpriteRendererButton {
public:
    using LevelInfo = Core::Configs::LevelsConfig::LevelInfo;
    using LevelStateData = Core::Game::LevelsProgressController::LevelStateData;
    using LevelState = Core::Game::LevelsProgressController::LevelState;

    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::SpriteRenderer> flagSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> groundSpriteRendere;
    Engine::Ref<LevelSelectorStars> stars;
    /// Tells a tap on a locked level which level opens it ("complete level N first").
    Engine::Ref<TD::Game::UI::TextAnimation> lockedText;
    ViewSettings flagSettings;
    ViewSettings groundSettings;

    /// Shows the level of `levelStateData`: number, pictures of its state, stars.
    void Init(const LevelStateData& levelStateData, const Core::Configs::LevelsConfig& levelsConfig);
    /// The level shown; empty before `Init`.
    const std::optional<LevelInfo>& GetLevelInfo() const { return levelInfo; }

protected:
    /// Opens the start-level window of a ready or completed level, with its close button; a locked one says
    /// which level opens it. The state is read now, not as it was at `Init`.
    void OnClick() override;

private:
    void RefuseLocked();
    void SetLevelText(const Core::Configs::LevelsConfig& levelsConfig);
    void SetFlagView(LevelState state);
    void SetGroundView(LevelState state);

    std::optional<LevelInfo> levelInfo;
};

} // namespace TD::Game::Map
