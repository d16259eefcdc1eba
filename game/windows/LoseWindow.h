#pragma once

#include "ui/UIButton.h"
#include "ui/Window.h"

#include "engine/Object.h"

namespace TD::Game::UI {

/// Shown after a lost level: back to the map or play again; either way the level is reported as failed.
class LoseWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Core::Game::UI::UIButton> menuButton;
    Engine::Ref<Core::Game::UI::UIButton> restartButton;

protected:
    void OnShow(const Core::Game::UI::WindowArguments& arguments) override;
    void OnClose() override {}

private:
    void OnMenuClick();
    void OnRestartClick();
};

} // namespace TD::Game::UI
