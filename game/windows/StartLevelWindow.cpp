/*
 * Fills the window from the arguments it is shown with, then adds up what the booster offers
 * report as spent until the player leaves. Play keeps the purchases and loads the level, while
 * close pays the sum back and restores the booster selection. The running sum and the selection
 * snapshot are the state that ties OnShow, OnSpend and OnCloseClick together.
 */
#include "windows/StartLevelWindow.h"

#include "economy/BalanceController.h"
#include "level/LevelController.h"
#include "ui/WindowsController.h"

#include <stdexcept>
#include <string>

namespace TD::Game::UI {

using Core::Configs::WindowType;

void StartLevelWindow::OnShow(const Core::Game::UI::WindowArguments& arguments) {
    const auto* offered = std::get_if<Core::Game::UI::StartLevelWindowArguments>(&arguments);
    if (!offered) throw std::runtime_error("start level window needs the level info");
    _levelInfo = offered->levelInfo;
    closeButton->GetGameObject().SetActive(offered->activeCloseButton);
    levelText->SetText("Level " +
                       std::to_string(Core::Configs::LevelsConfig::GetLevelIndexByLevelId(_levelInfo->Id())));
    playButton->AddListener([this] { OnPlayClick(); });
    closeButton->AddListener([this] { OnCloseClick(); });
    // Taken before the offers are set up, so that whatever is bought through them comes after the
    // snapshot.
    selectionAtShow = Core::Game::BoostersController::Instance->SelectedBoosters();
    for (auto& offer : powerUpsButtons)
        offer->Init([this](int32_t coins) { OnSpend(coins); });
}

// Opened after a win, a loss or from the pause window it has no close button and no way back.
Core::Game::UI::CustomButton* StartLevelWindow::BackButton() const {
    return closeButton && closeButton->GetGameObject().ActiveSelf() ? closeButton.Get() : nullptr;
}

void StartLevelWindow::OnSpend(int32_t coins) { spendedCoins += coins; }

void StartLevelWindow::OnCloseClick() {
    // The window stays up while LateClose waits its 0.07 seconds, so a second click can still
    // arrive; the flag keeps it from starting a second close.
    if (closing) return;
    closing = true;
    StartRoutine(LateClose());
    Core::Game::BalanceController::Instance->AddBalance(Core::Configs::PriceInfo(0, spendedCoins));
    spendedCoins = 0;
    Core::Game::BoostersController::Instance->UnselectBoughtSince(selectionAtShow);
}

Engine::Routine StartLevelWindow::LateClose() {
    co_await Engine::WaitForSeconds{0.07};
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::START_LEVEL_WINDOW);
}

void StartLevelWindow::OnPlayClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::START_LEVEL_WINDOW);
    Core::Game::LevelController::Instance->LoadLevel(*_levelInfo);
}

} // namespace TD::Game::UI
