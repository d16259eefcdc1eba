/*
 * Shows the wave text that LevelController supplies, fetched once at Start and again on each
 * StartWave event.
 */
#include "ui/hud/WavesDescription.h"

#include "core/EventManager.h"
#include "level/LevelController.h"

namespace TD::Game::UI {

using Core::Events::Action;
using Core::Events::EventManager;
using Core::Events::StartWave;

void WavesDescription::Awake() {
    EventManager::Subscribe(this, Action<StartWave>(&WavesDescription::OnStartWave, this));
}

// Fills in the text without waiting for a first StartWave event.
void WavesDescription::Start() { Refresh(); }

void WavesDescription::OnDestroy() {
    if (EventManager::Exists())
        EventManager::Unsubscribe(Action<StartWave>(&WavesDescription::OnStartWave, this));
}

// The event serves only as a signal; the text itself is read from the controller.
void WavesDescription::OnStartWave(const StartWave&) { Refresh(); }

void WavesDescription::Refresh() {
    if (descriptionText)
        descriptionText->SetText(Core::Game::LevelController::Instance->GetWavesDescription());
}

} // namespace TD::Game::UI
