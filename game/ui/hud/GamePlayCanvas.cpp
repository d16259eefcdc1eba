/*
 * Hides its UI element while the start-level window is open and shows it again afterwards,
 * following the ShowWindow and CloseWindow events that WindowsController fires. Events for other
 * window types change nothing.
 */
#include "ui/hud/GamePlayCanvas.h"

#include "core/EventManager.h"

namespace TD::Game::UI {

using Core::Configs::WindowType;
using Core::Events::Action;
using Core::Events::CloseWindow;
using Core::Events::EventManager;
using Core::Events::ShowWindow;

void GamePlayCanvas::Awake() {
    EventManager::Subscribe(this, Action<ShowWindow>(&GamePlayCanvas::OnShowWindow, this));
    EventManager::Subscribe(this, Action<CloseWindow>(&GamePlayCanvas::OnCloseWindow, this));
}

void GamePlayCanvas::OnDestroy() {
    // The event bus can go before the scene at shutdown, and then there is nothing to unsubscribe
    // from.
    if (!EventManager::Exists()) return;
    EventManager::Unsubscribe(Action<ShowWindow>(&GamePlayCanvas::OnShowWindow, this));
    EventManager::Unsubscribe(Action<CloseWindow>(&GamePlayCanvas::OnCloseWindow, this));
}

void GamePlayCanvas::OnShowWindow(const ShowWindow& event) {
    // An unset element is skipped, so the event then has no effect.
    if (event.Type == WindowType::START_LEVEL_WINDOW && uiElement) uiElement->SetActive(false);
}

void GamePlayCanvas::OnCloseWindow(const CloseWindow& event) {
    if (event.Type == WindowType::START_LEVEL_WINDOW && uiElement) uiElement->SetActive(true);
}

} // namespace TD::Game::UI
