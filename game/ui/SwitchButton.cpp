/*
 * Flips the state through the subclass's IsOn and SetOn, then picks the matching sprite.
 */
#include "ui/SwitchButton.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace Core::Game::UI {

void SwitchButton::OnButtonClick() {
    SetOn(!IsOn());
    // The state is read again through IsOn, so the image shows what SetOn really left behind.
    ChangeView();
}

void SwitchButton::ChangeView() {
    if (auto* image = MainButton().GetGameObject().GetComponent<Engine::Image>())
        image->SetSprite(IsOn() ? activeSprite : disabledSprite);
}

} // namespace Core::Game::UI
