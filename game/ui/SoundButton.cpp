/*
 * Keeps no on/off flag of its own: the base switch reads and writes the state through the sound
 * controller.
 */
#include "ui/SoundButton.h"

#include "audio/SoundController.h"

namespace Core::Game::UI {

void SoundButton::Start() {
    // Must be set before ChangeView, which calls IsOn and so goes through this pointer.
    soundController = SoundController::Instance;
    ChangeView();
}

bool SoundButton::IsOn() const { return soundController->GetSoundState(); }

void SoundButton::SetOn(bool on) { soundController->SetVolume(on); }

} // namespace Core::Game::UI
