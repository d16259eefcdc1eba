#pragma once

#include "ui/CustomButton.h"

#include "engine/Sprite.h"

#include <utility>

namespace Core::Game::UI {

/// An on/off switch: a press flips it, and the button's image shows `activeSprite` while it is on and
/// `disabledSprite` while it is off.
class SwitchButton : public CustomButton {
public:
    SwitchButton(Engine::Sprite active, Engine::Sprite disabled)
        : activeSprite(std::move(active)), disabledSprite(std::move(disabled)) {}

    Engine::Sprite activeSprite;
    Engine::Sprite disabledSprite;

protected:
    /// Whether the switch is on now.
    virtual bool IsOn() const = 0;
    /// Turns it on or off.
    virtual void SetOn(bool on) = 0;

    void OnButtonClick() override;
    void ChangeView();
};

} // namespace Core::Game::UI
