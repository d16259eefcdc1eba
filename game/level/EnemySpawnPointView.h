#pragma once

#include "configs/AttackType.h"
#include "core/Subscription.h"
#include "level/AttackTypeVariants.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <utility>
#include <vector>

namespace Core::Events {
struct StartWave;
}

namespace TD::Game {

class InvulnerabilityCard;

/// The panel over a path before a wave: a card per attack type that some coming enemy is immune to, and
/// a countdown gauge that runs once the wave has started, after which the panel shrinks away.
class EnemySpawnPointView final : public Engine::Component {
public:
    using IconsSettings = std::vector<std::pair<Core::Configs::AttackType, Engine::Ref<InvulnerabilityCard>>>;

    /// Seconds of the countdown after the wave starts.
    static constexpr float COUNTDOWN = 10.0f;

    /// The caption shown when some coming enemy is immune to something.
    Engine::Ref<Engine::GameObject> immuneText;
    Engine::Ref<Engine::Image> fillImage;
    IconsSettings iconsDict;

    /// Fills the cards from the counts and places the panel at `target`.
    void Init(const AttackTypeVariants& attackTypeVariants, const Engine::Transform& target);
    bool IsStarted() const { return isStarted; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnStartWave(const Core::Events::StartWave&);

    float fillTimer = 0;
    bool isStarted = false;
    bool closing = false;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game
