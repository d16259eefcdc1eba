/*
 * Runs the button's listeners on a click and tints the Image on the same object to match the
 * pointer. Down, up and exit all pass through one remembered pressed state, so repeated events do
 * not darken the picture twice.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"

namespace Engine {
namespace {
constexpr float PressedShade = 0.8f;
constexpr float HoverGlow = 0.2f;
} // namespace

void Button::Press() {
    if (!interactable_) return;
    // Copied: a listener may add or drop listeners.
    auto listeners = listeners_;
    for (auto& listener : listeners)
        World::Guard("button listener", this, listener);
}

void Button::ShowPressed(bool pressed) {
    if (pressed == shownPressed_) return;
    shownPressed_ = pressed;
    if (auto* image = GetGameObject().GetComponent<Image>()) {
        Color c = image->GetColor();
        // Release multiplies by the inverse instead of restoring a saved colour: 0.5 darkens to
        // 0.4, then returns to 0.5.
        float k = pressed ? PressedShade : 1 / PressedShade;
        image->SetColor({c.r * k, c.g * k, c.b * k, c.a});
    }
}

void Button::OnPointerDown() { ShowPressed(interactable_); }
void Button::OnPointerUp() { ShowPressed(false); }
void Button::OnPointerExit() { ShowPressed(false); }
void Button::OnPointerClick() { Press(); }
void Button::OnPointerHover(bool over) {
    if (auto* image = GetGameObject().GetComponent<Image>())
        image->SetGlow(over && interactable_ ? HoverGlow : 0);
}

} // namespace Engine
