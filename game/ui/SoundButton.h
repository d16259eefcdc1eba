#pragma once

#include "ui/SwitchButton.h"

namespace Core::Game {
class SoundController;
}

namespace Core::Game::UI {

/// Switches the sound effects on and off. The tap sound after the switch is thus heard only when sound was
/// just turned on.
class SoundButton final : public SwitchButton {
public:
    using SwitchButton::SwitchButton;

protected:
    void Start() override;
    bool IsOn() const override;
    void SetOn(bool on) override;

private:
    SoundController* soundController = nullptr;
};

} // namespace Core::Game::UI
