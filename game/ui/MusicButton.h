#pragma once

#include "ui/SwitchButton.h"

namespace Core::Game {
class MusicController;
}

namespace Core::Game::UI {

/// Switches the music on and off at once, without a fade.
class MusicButton final : public SwitchButton {
public:
    using SwitchButton::SwitchButton;

protected:
    void Start() override;
    bool IsOn() const override;
    void SetOn(bool on) override;

private:
    MusicController* musicController = nullptr;
};

} // namespace Core::Game::UI
