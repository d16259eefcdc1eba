#pragma once

#include "configs/AttackType.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <utility>
#include <vector>

namespace TD::Game {

/// Shows, over an enemy, one badge per attack type its kind is immune to, so a player sees at a glance
/// which towers will not hurt it.
class EnemyImmunityBadges final : public Engine::Component {
public:
    std::vector<std::pair<Core::Configs::AttackType, Engine::Ref<Engine::GameObject>>> badges;

protected:
    void Start() override;
};

} // namespace TD::Game
