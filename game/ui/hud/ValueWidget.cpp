#include "ui/hud/ValueWidget.h"

#include "core/EventManager.h"

#include <string>

namespace TD::Game::UI {

void ValueWidget::Start() {
    Subscribe();
    OnValueChange(CurValue());
}

void ValueWidget::OnDestroy() {
    // The bus goes before the scene when the game shuts down.
    if (Core::Events::EventManager::Exists()) UnSubscribe();
}

void ValueWidget::OnValueChange(int32_t value) {
    if (valueText) valueText->SetText(std::to_string(value));
}

} // namespace TD::Game::UI
