#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

namespace TD::Game {

/// Mirrors a walking character's sprite so that it faces the way it moves sideways.
class MovementCharacterFlipSprite final : public Engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    Engine::SpriteRenderer* spriteRenderer = nullptr; // on this same object
    Engine::Vector3 lastPosition;
    bool facingLeft = false; // what the sprite shows
};

} // namespace TD::Game
