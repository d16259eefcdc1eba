/*
 * A press asks WindowsController for the settings window; if that is already open, the request is
 * only logged.
 */
#include "ui/SettingsButton.h"

#include "ui/WindowsController.h"

namespace Core::Game::UI {

void SettingsButton::OnButtonClick() {
    WindowsController::Instance->ShowWindow(Core::Configs::WindowType::SETTINGS);
}

} // namespace Core::Game::UI
