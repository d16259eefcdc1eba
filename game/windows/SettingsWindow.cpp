#include "windows/SettingsWindow.h"

#include "economy/PlayerProgressController.h"
#include "ui/WindowsController.h"

#include "engine/Application.h"

namespace TD::Game::UI {

void SettingsWindow::OnShow(const Core::Game::UI::WindowArguments&) {
    closeButton->AddListener([this] { OnCloseClick(); });
    resetConfirmation->SetActive(false);
    resetButton->AddListener([this] { resetConfirmation->SetActive(true); });
    cancelResetButton->AddListener([this] { resetConfirmation->SetActive(false); });
    confirmResetButton->AddListener([this] { OnResetProgress(); });
    // A desktop window is left with it; a browser tab or a phone has its own way out.
    if (quitButton) {
        quitButton->GetGameObject().SetActive(!Engine::Application::IsWebBuild());
        quitButton->AddListener([] { Engine::Application::Quit(); });
    }
}

// Back from the question first, then out of the window.
Core::Game::UI::CustomButton* SettingsWindow::BackButton() const {
    if (resetConfirmation && resetConfirmation->ActiveSelf()) return cancelResetButton.Get();
    return closeButton.Get();
}

void SettingsWindow::OnCloseClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(Core::Configs::WindowType::SETTINGS);
}

void SettingsWindow::OnResetProgress() { Core::Game::PlayerProgressController::Instance->ClearProgress(); }

} // namespace TD::Game::UI
