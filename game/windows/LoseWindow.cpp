/*
 * Plays the losing sound when shown and wires two ways out. Both report the failure and close the
 * window; the menu button then loads the map, while restart offers the level again.
 */
#include "windows/LoseWindow.h"

#include "audio/SoundController.h"
#include "configs/AudioClipType.h"
#include "level/LevelController.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"
#include "windows/RestartLevel.h"

namespace TD::Game::UI {

using Core::Configs::WindowType;

void LoseWindow::OnShow(const Core::Game::UI::WindowArguments&) {
    menuButton->AddListener([this] { OnMenuClick(); });
    restartButton->AddListener([this] { OnRestartClick(); });
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::LOSE, 1.5f);
}

void LoseWindow::OnMenuClick() {
    Core::Game::LevelController::Instance->OnLevelFail();
    // Comes before LoadMap because a scene switch closes the open windows itself, and CloseWindow
    // raises an error for a type that is no longer recorded.
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::LOSE_WINDOW);
    Core::Game::ScenesController::Instance->LoadMap();
}

void LoseWindow::OnRestartClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::LOSE_WINDOW);
    Core::Game::LevelController::Instance->OnLevelFail();
    RestartLevel();
}

} // namespace TD::Game::UI
