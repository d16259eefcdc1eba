/*
 * Writes the level controller's wave text into the label, once at the start and again at each wave
 * start.
 */
#include "hud/WavesDescription.h"

#include "core/EventManager.h"
#include "level/LevelController.h"

namespace TD::Game::UI {

using Core::Events::EventManager;
using Core::Events::StartWave;

// Awake runs before Start, so the handler is in place before the first text is written.
void WavesDescription::Awake() {
    subscription = EventManager::Subscribe(this, &WavesDescription::OnStartWave);
}

void WavesDescription::Start() { Refresh(); }

void WavesDescription::OnStartWave(const StartWave&) { Refresh(); }

void WavesDescription::Refresh() {
    if (descriptionText)
        descriptionText->SetText(Core::Game::LevelController::Instance->GetWavesDescription());
}

} // namespace TD::Game::UI
