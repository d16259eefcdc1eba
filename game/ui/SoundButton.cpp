#include "ui/SoundButton.h"

#include "audio/SoundController.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace Core::Game::UI {

void SoundButton::Start() {
    soundController = SoundController::Instance;
    ChangeView();
}

void SoundButton::OnButtonClick() {
    soundController->SetVolume(!soundController->GetSoundState());
    ChangeView();
}

void SoundButton::ChangeView() {
    if (auto* image = MainButton().GetGameObject().GetComponent<Engine::Image>())
        image->SetSprite(soundController->GetSoundState() ? activeSprite : disabledSprite);
}

} // namespace Core::Game::UI
