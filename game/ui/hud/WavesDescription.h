/*
 * Declares a text component that is subscribed to StartWave from Awake to OnDestroy and rewrites
 * its text on each event.
 */
#pragma once

#include "core/GameEvents.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace TD::Game::UI {

/// The wave counter, "Wave 1 / 3", renewed at every wave start.
class WavesDescription final : public Engine::Component {
public:
    WavesDescription() = default;
    // The subscription is bound to this object's address, so a copy would not receive events.
    WavesDescription(const WavesDescription&) = delete;
    WavesDescription& operator=(const WavesDescription&) = delete;

    // May be left unset; Refresh then does nothing.
    Engine::Ref<Engine::Text> descriptionText;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartWave(const Core::Events::StartWave&);
    void Refresh();
};

} // namespace TD::Game::UI
