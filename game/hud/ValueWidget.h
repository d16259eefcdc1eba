#pragma once

#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

#include <cstdint>

namespace TD::Game::UI {

/// A number of the HUD: shows the controller's value on its first frame, then follows the value's event.
class ValueWidget : public Engine::Component {
public:
    ValueWidget(const ValueWidget&) = delete;
    ValueWidget& operator=(const ValueWidget&) = delete;

    Engine::Ref<Engine::Text> valueText;

protected:
    ValueWidget() = default;

    /// Subscribes the widget to its value's event.
    virtual Core::Events::Subscription Subscribe() = 0;
    /// The value to show before its first event.
    virtual int32_t CurValue() const = 0;

    void Start() override;
    void OnValueChange(int32_t value);

private:
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::UI
