#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleBurst.h"
#include "engine/Text.h"
#include "engine/Tween.h"

#include <string>

namespace TD::Game {

/// The hopping "+N" over a tower that has earned tiers it has not bought; it hops inside the view.
class LevelUpEffect final : public Engine::Component {
public:
    static constexpr float HOP = 0.5f;
    static constexpr float HOP_HEIGHT = 0.1f;

    /// Bursts, shows "+levelString" and starts the hop unless it is already hopping.
    void PLay(const std::string& levelString);
    /// Hides the indicator and stops the hop where it is.
    void Stop();

    Engine::Ref<Engine::ParticleBurst> effect;
    Engine::Ref<Engine::GameObject> levelUpIndicator;
    Engine::Ref<Engine::Text> levelText;

protected:
    void Awake() override;

private:
    void PlaceInView(Engine::Transform& indicator) const;

    Engine::Tween seq;
    bool hasSeq = false;
    Engine::Vector3 restPosition; // the indicator's authored place over the tower
};

} // namespace TD::Game
