/*
 * Closes a window directly, with no CloseWindow event; the clean-up hook runs first, while the
 * object still exists.
 */
#include "ui/Window.h"

#include "engine/World.h"

namespace Core::Game::UI {

void Window::Close() {
    OnClose();
    Engine::Destroy(&GetGameObject());
}

} // namespace Core::Game::UI
