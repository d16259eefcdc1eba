/*
 * Wires the settings buttons when the window is shown; progress is cleared only by the second,
 * confirming press.
 */
#include "ui/windows/SettingsWindow.h"

#include "economy/PlayerProgressController.h"
#include "ui/WindowsController.h"

namespace TD::Game::UI {

void SettingsWindow::OnShow(const std::any&, const std::any&) {
    closeButton->AddListener([this] { OnCloseClick(); });
    // Hidden on show, whatever state the template has it in.
    resetConfirmation->SetActive(false);
    resetButton->AddListener([this] { resetConfirmation->SetActive(true); });
    cancelResetButton->AddListener([this] { resetConfirmation->SetActive(false); });
    confirmResetButton->AddListener([this] { OnResetProgress(); });
}

void SettingsWindow::OnCloseClick() {
    // Going through the controller also erases the window's record and fires the CloseWindow
    // event.
    Core::Game::UI::WindowsController::Instance->CloseWindow(Core::Configs::WindowType::SETTINGS);
}

void SettingsWindow::OnResetProgress() { Core::Game::PlayerProgressController::Instance->ClearProgress(); }

} // namespace TD::Game::UI
