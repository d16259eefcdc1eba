/*
 * Stops the level's time when shown and offers four ways on. Exit closes the window and restores
 * the time scale; home does the same, then reports the level as failed and loads the map. Restart
 * closes and reports the failure too, but leaves time stopped and offers the level again.
 */
#include "windows/GamePauseWindow.h"

#include "hud/TimelapsController.h"
#include "level/LevelController.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"
#include "windows/RestartLevel.h"

namespace TD::Game::UI {

using Core::Configs::WindowType;

void GamePauseWindow::OnShow(const Core::Game::UI::WindowArguments&) {
    Core::Game::TimelapsController::Instance->SetPause();
    restartButton->AddListener([this] { OnRestartClick(); });
    exitButton->AddListener([this] { OnExitButtonClick(); });
    homeButton->AddListener([this] { OnHomeButtonClick(); });
    settingsButton->AddListener([this] { OnSettingsClick(); });
}

Core::Game::UI::CustomButton* GamePauseWindow::BackButton() const { return exitButton.Get(); }

void GamePauseWindow::OnSettingsClick() {
    // This window stays open underneath with its own record, so the level remains paused while the
    // settings are shown.
    Core::Game::UI::WindowsController::Instance->ShowWindow(WindowType::SETTINGS);
}

// The time scale stays 0 until the reloaded level starts.
void GamePauseWindow::OnRestartClick() {
    // Closing destroys this window's object, so the steps after it use only the controllers and no
    // member of the window.
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::PAUSE_WINDOW);
    Core::Game::LevelController::Instance->OnLevelFail();
    RestartLevel();
}

void GamePauseWindow::OnHomeButtonClick() {
    // Closes the window and restores the time scale, so the map is not entered with time stopped.
    OnExitButtonClick();
    Core::Game::LevelController::Instance->OnLevelFail();
    Core::Game::ScenesController::Instance->LoadMap();
}

void GamePauseWindow::OnExitButtonClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::PAUSE_WINDOW);
    Core::Game::TimelapsController::Instance->NormalizeTimeScale();
}

} // namespace TD::Game::UI
