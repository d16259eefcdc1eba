#pragma once

#include "ui/CustomButton.h"

namespace TD::Game::UI {

/// Toggles the sixfold game speed; greyed while it is on. Its look follows its own presses only, so after
/// the pause window it may still be grey at normal speed until pressed again.
class SpeedupButton final : public Core::Game::UI::CustomButton {
public:
    SpeedupButton() = default;

    bool IsActiveSpeedUp() const { return isActiveSpeedUp; }

protected:
    void Start() override;
    void OnButtonClick() override;

private:
    void RefreshView();

    bool isActiveSpeedUp = false;
};

} // namespace TD::Game::UI
