#pragma once

#include "boosters/BoostersController.h"
#include "boosters/PowerUpView.h"
#include "configs/LevelsConfig.h"
#include "ui/UIButton.h"
#include "ui/Window.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TD::Game::UI {

/// Before a level: its number, the booster offers, play and (from the map) close. Takes the level's
/// `LevelInfo` as `obj` and whether the close button shows as `obj2`. Closing gives back the crystals spent
/// here and undoes the boosters bought here, so nothing is kept for free.
class StartLevelWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Core::Game::UI::UIButton> playButton;
    Engine::Ref<Core::Game::UI::UIButton> closeButton;
    /// The booster offers, in the order BOMB, FROST, MAGIC, PHYSICS.
    std::vector<Engine::Ref<PowerUpView>> powerUpsButtons;

    /// Told the price of each booster bought in this window.
    void OnSpend(int32_t coins);
    int32_t SpendedCoins() const { return spendedCoins; }

    Core::Game::UI::CustomButton* BackButton() const override;

protected:
    void OnShow(const Core::Game::UI::WindowArguments& arguments) override;
    void OnClose() override {}

private:
    void OnPlayClick();
    void OnCloseClick();
    Engine::Routine LateClose();

    std::optional<Core::Configs::LevelsConfig::LevelInfo> _levelInfo;
    int32_t spendedCoins = 0;
    // The booster selection as it was when the window opened; closing returns to it.
    Core::Game::BoostersController::BoosterSelection selectionAtShow;
    bool closing = false;
};

} // namespace TD::Game::UI
