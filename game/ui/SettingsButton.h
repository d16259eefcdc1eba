#pragma once

#include "ui/CustomButton.h"

namespace Core::Game::UI {

/// Opens the settings window.
class SettingsButton final : public CustomButton {
protected:
    void OnButtonClick() override;
};

} // namespace Core::Game::UI
