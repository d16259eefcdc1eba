/*
 * Subscribes on waking to windows opening and closing, and switches uiElement off and on again for
 * the start-level window alone. Other window types leave it as it is, and an unset uiElement is
 * skipped.
 */
#include "hud/GamePlayCanvas.h"

#include "core/EventManager.h"

namespace TD::Game::UI {

using Core::Configs::WindowType;
using Core::Events::CloseWindow;
using Core::Events::EventManager;
using Core::Events::ShowWindow;

void GamePlayCanvas::Awake() {
    subscriptions.push_back(EventManager::Subscribe(this, &GamePlayCanvas::OnShowWindow));
    subscriptions.push_back(EventManager::Subscribe(this, &GamePlayCanvas::OnCloseWindow));
}

void GamePlayCanvas::OnShowWindow(const ShowWindow& event) {
    if (event.Type == WindowType::START_LEVEL_WINDOW && uiElement) uiElement->SetActive(false);
}

void GamePlayCanvas::OnCloseWindow(const CloseWindow& event) {
    if (event.Type == WindowType::START_LEVEL_WINDOW && uiElement) uiElement->SetActive(true);
}

} // namespace TD::Game::UI
