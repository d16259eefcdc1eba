#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

#include <cstdint>

namespace TD::Game {

/// The coins a kill paid, floating up from the fallen enemy and fading ("+6").
class RewardPopup final : public Engine::Component {
public:
    static constexpr float RISE = 0.9f;     // world units
    static constexpr float DURATION = 1.1f; // scaled seconds, the popup's whole life

    /// Shows "+coins" and starts the rise; the popup removes itself when it has faded.
    void Show(int32_t coins);

    Engine::Ref<Engine::Text> text;
};

} // namespace TD::Game
