#pragma once

#include "ui/CustomButton.h"

namespace Core::Game::UI {

/// The level's pause button: opens the pause window.
class ExitButton final : public CustomButton {
protected:
    void OnButtonClick() override;
};

} // namespace Core::Game::UI
