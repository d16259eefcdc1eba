/*
 * Passes a tap on to the derived button unless a window is open, and turns a change of pointer
 * state into a glow on the button's picture.
 */
#include "touch/SpriteRendererButton.h"

#include "ui/WindowsController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace TD::Game {

namespace {
constexpr float PointedGlow = 0.3f;
}

void SpriteRendererButton::Click() {
    const auto* windows = Core::Game::UI::WindowsController::Instance.Get();
    if (windows && windows->HasAnyOpenedWindow()) return;
    OnClick();
}

void SpriteRendererButton::SetPointed(bool isPointed) {
    // Repeated reports of the same state stop here, so `OnPointed` runs once per change.
    if (pointed == isPointed) return;
    pointed = isPointed;
    OnPointed(isPointed);
}

void SpriteRendererButton::OnPointed(bool isPointed) {
    if (auto* picture = GetGameObject().GetComponentInChildren<Engine::SpriteRenderer>())
        picture->SetGlow(isPointed ? PointedGlow : 0);
}

} // namespace TD::Game
