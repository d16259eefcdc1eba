#pragma once

#include "ui/SwitchButton.h"

namespace Core::Game::UI {

/// Switches between a window and the whole screen; the choice is kept.
class FullscreenButton final : public SwitchButton {
public:
    using SwitchButton::SwitchButton;

protected:
    void Start() override { ChangeView(); }
    bool IsOn() const override;
    void SetOn(bool on) override;
};

} // namespace Core::Game::UI
