#include "ui/windows/SettingsWindow.h"

#include "ui/WindowsController.h"

#include "engine/Application.h"
#include "engine/Prefs.h"

namespace TD::Game::UI {

void SettingsWindow::OnShow(const std::any&, const std::any&) {
    closeButton->AddListener([this] { OnCloseClick(); });
    resetConfirmation->SetActive(false);
    resetButton->AddListener([this] { resetConfirmation->SetActive(true); });
    cancelResetButton->AddListener([this] { resetConfirmation->SetActive(false); });
    confirmResetButton->AddListener([this] { OnResetProgress(); });
}

void SettingsWindow::OnCloseClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(Core::Configs::WindowType::SETTINGS);
}

void SettingsWindow::OnResetProgress() {
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Save();
    Engine::Application::Quit();
}

} // namespace TD::Game::UI
