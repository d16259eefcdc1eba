#pragma once

#include "ui/CustomButton.h"

namespace Core::Game::UI {

/// A button with no action of its own: windows give it theirs with `AddListener`.
class UIButton final : public CustomButton {
protected:
    void OnButtonClick() override {}
};

} // namespace Core::Game::UI
