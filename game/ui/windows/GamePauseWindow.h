#pragma once

#include "ui/Window.h"
#include "ui/WindowSeams.h"

#include "engine/Object.h"

namespace TD::Game::UI {

/// Pauses the level while open: go on playing, give up to the map or to a restart, or open the settings.
class GamePauseWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Seams::UIButton> exitButton;
    Engine::Ref<Seams::UIButton> homeButton;
    Engine::Ref<Seams::UIButton> restartButton;
    Engine::Ref<Seams::UIButton> settingsButton;

protected:
    void OnShow(const std::any& obj, const std::any& obj2) override;
    void OnClose() override {}

private:
    void OnSettingsClick();
    void OnRestartClick();
    void OnHomeButtonClick();
    void OnExitButtonClick();
};

} // namespace TD::Game::UI
