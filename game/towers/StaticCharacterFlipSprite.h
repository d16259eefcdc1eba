#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace TD::Game {

/// Mirrors a tower's figure to face its target: left of the tower mirrored, anything else not.
class StaticCharacterFlipSprite final : public Engine::Component {
public:
    void SetCharacterDirection(const Engine::GameObject& target);

    Engine::Ref<Engine::GameObject> viewTransform;
};

} // namespace TD::Game
