#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleBurst.h"
#include "engine/Text.h"
#include "engine/Tween.h"

#include <string>

namespace TD::Game {

/// The hopping "+N" over a tower that has earned tiers it has not bought.
class LevelUpEffect final : public Engine::Component {
public:
    /// Bursts, shows "+levelString" and starts the hop unless it is already hopping.
    void PLay(const std::string& levelString);
    /// Hides the indicator and stops the hop where it is.
    void Stop();

    Engine::Ref<Engine::ParticleBurst> effect;
    Engine::Ref<Engine::GameObject> levelUpIndicator;
    Engine::Ref<Engine::Text> levelText;

private:
    Engine::Tween seq;
    bool hasSeq = false;
};

} // namespace TD::Game
