#pragma once

#include "ui/UIButton.h"
#include "ui/Window.h"

#include "engine/Object.h"

namespace TD::Game::UI {

/// Pauses the level while open: go on playing, give up to the map or to a restart, or open the settings.
class GamePauseWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Core::Game::UI::UIButton> exitButton;
    Engine::Ref<Core::Game::UI::UIButton> homeButton;
    Engine::Ref<Core::Game::UI::UIButton> restartButton;
    Engine::Ref<Core::Game::UI::UIButton> settingsButton;

    Core::Game::UI::CustomButton* BackButton() const override;

protected:
    void OnShow(const Core::Game::UI::WindowArguments& arguments) override;
    void OnClose() override {}

private:
    void OnSettingsClick();
    void OnRestartClick();
    void OnHomeButtonClick();
    void OnExitButtonClick();
};

} // namespace TD::Game::UI
