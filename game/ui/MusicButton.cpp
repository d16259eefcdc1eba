/*
 * Shows and changes the music state held by `MusicController`.
 */
#include "ui/MusicButton.h"

#include "audio/MusicController.h"

namespace Core::Game::UI {

void MusicButton::Start() {
    // `IsOn` reads through this pointer, so it is set before `ChangeView`.
    musicController = MusicController::Instance;
    ChangeView();
}

bool MusicButton::IsOn() const { return musicController->GetSoundState(); }

void MusicButton::SetOn(bool on) { musicController->SetVolume(on); }

} // namespace Core::Game::UI
