/*
 * Declares the component behind the wave label, whose first text and later updates go through the
 * same Refresh.
 */
#pragma once

#include "core/GameEvents.h"
#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace TD::Game::UI {

/// The wave counter, "Wave 1 / 3", renewed at every wave start.
class WavesDescription final : public Engine::Component {
public:
    WavesDescription() = default;
    // The handler is registered for this object's address, which a copy would not share.
    WavesDescription(const WavesDescription&) = delete;
    WavesDescription& operator=(const WavesDescription&) = delete;

    // May be left unset; Refresh then writes nothing.
    Engine::Ref<Engine::Text> descriptionText;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnStartWave(const Core::Events::StartWave&);
    void Refresh();
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::UI
