/*
 * Opens the pause window on a press, ahead of the tap sound.
 */
#include "ui/ExitButton.h"

#include "ui/WindowsController.h"

namespace Core::Game::UI {

void ExitButton::OnButtonClick() {
    WindowsController::Instance->ShowWindow(Core::Configs::WindowType::PAUSE_WINDOW);
}

} // namespace Core::Game::UI
