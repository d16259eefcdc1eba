#pragma once

#include "ui/CustomButton.h"

#include "engine/Sprite.h"

namespace Core::Game {
class SoundController;
}

namespace Core::Game::UI {

/// Switches the sound effects on and off, showing `activeSprite` or `disabledSprite` on the button's image.
/// The tap sound after the switch is thus heard only when sound was just turned on.
class SoundButton final : public CustomButton {
public:
    SoundButton(Engine::Sprite active, Engine::Sprite disabled)
        : activeSprite(std::move(active)), disabledSprite(std::move(disabled)) {}

    Engine::Sprite activeSprite;
    Engine::Sprite disabledSprite;

protected:
    void Start() override;
    void OnButtonClick() override;

private:
    void ChangeView();

    SoundController* soundController = nullptr;
};

} // namespace Core::Game::UI
