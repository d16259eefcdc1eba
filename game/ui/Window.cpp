#include "ui/Window.h"

#include "engine/World.h"

namespace Core::Game::UI {

void Window::Close() {
    OnClose();
    Engine::Destroy(&GetGameObject());
}

void Window::Show(const std::any& obj, const std::any& obj2) { OnShow(obj, obj2); }

} // namespace Core::Game::UI
