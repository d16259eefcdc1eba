#pragma once

#include "ui/UIButton.h"
#include "ui/Window.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace TD::Game::UI {

/// Music and sound switches, and the reset of all progress. The reset asks first: one stray tap must not
/// erase a player's progress.
class SettingsWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Core::Game::UI::CustomButton> closeButton;
    Engine::Ref<Core::Game::UI::UIButton> resetButton;
    /// Asks whether to erase everything; hidden until the reset button is pressed.
    Engine::Ref<Engine::GameObject> resetConfirmation;
    Engine::Ref<Core::Game::UI::UIButton> confirmResetButton;
    Engine::Ref<Core::Game::UI::UIButton> cancelResetButton;
    /// Ends the game; shown on the desktop only.
    Engine::Ref<Core::Game::UI::UIButton> quitButton;

    /// Deletes every saved record, writes the store out and quits; the next start begins afresh.
    void OnResetProgress();

    Core::Game::UI::CustomButton* BackButton() const override;

protected:
    void OnShow(const Core::Game::UI::WindowArguments& arguments) override;
    void OnClose() override {}

private:
    void OnCloseClick();
};

} // namespace TD::Game::UI
