#pragma once

#include "ui/Window.h"
#include "ui/WindowSeams.h"

#include "engine/Object.h"

namespace TD::Game::UI {

/// Shown after a lost level: back to the map or play again; either way the level is reported as failed.
class LoseWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Seams::UIButton> menuButton;
    Engine::Ref<Seams::UIButton> restartButton;

protected:
    void OnShow(const std::any& obj, const std::any& obj2) override;
    void OnClose() override {}

private:
    void OnMenuClick();
    void OnRestartClick();
};

} // namespace TD::Game::UI
