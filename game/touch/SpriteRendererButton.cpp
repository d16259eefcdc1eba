#include "touch/SpriteRendererButton.h"

#include "ui/WindowsController.h"

namespace TD::Game {

void SpriteRendererButton::Click() {
    const auto* windows = Core::Game::UI::WindowsController::Instance.Get();
    if (windows && windows->HasAnyOpenedWindow()) return;
    OnClick();
}

} // namespace TD::Game
