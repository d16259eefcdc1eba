/*
 * Subscribes first, then writes the current value at once, so the text needs no event.
 */
#include "hud/ValueWidget.h"

#include <string>

namespace TD::Game::UI {

void ValueWidget::Start() {
    subscription = Subscribe();
    OnValueChange(CurValue());
}

void ValueWidget::OnValueChange(int32_t value) {
    if (valueText) valueText->SetText(std::to_string(value));
}

} // namespace TD::Game::UI
