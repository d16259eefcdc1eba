#include "enemies/MovementCharacterFlipSprite.h"

#include "engine/GameObject.h"

#include <cmath>

namespace TD::Game {

void MovementCharacterFlipSprite::Awake() {
    spriteRenderer = GetGameObject().GetComponent<Engine::SpriteRenderer>();
}

// Only sideways moves decide the facing, so a character walking straight up or down keeps it.
void MovementCharacterFlipSprite::Update() {
    const Engine::Vector3 position = GetTransform().GetPosition();
    const Engine::Vector3 delta = position - lastPosition;
    const float length = delta.Magnitude();
    const float dirX = length > 0 ? delta.x / length : 0;
    if (std::fabs(dirX) <= 0.001f) return;
    if (spriteRenderer) spriteRenderer->SetFlipX(dirX < 0);
    lastPosition = position;
}

} // namespace TD::Game
