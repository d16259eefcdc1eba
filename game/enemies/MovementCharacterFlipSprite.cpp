#include "enemies/MovementCharacterFlipSprite.h"

#include "engine/GameObject.h"

namespace TD::Game {

void MovementCharacterFlipSprite::Awake() {
    spriteRenderer = GetGameObject().GetComponent<Engine::SpriteRenderer>();
    if (spriteRenderer) facingLeft = spriteRenderer->GetFlipX();
}

// Only sideways moves decide the facing (more than a thousandth of the step sideways), so a character
// walking straight up or down keeps it. The sprite is touched only when the facing turns: this runs for
// every walker on every tick.
void MovementCharacterFlipSprite::Update() {
    const Engine::Vector3 position = GetTransform().GetPosition();
    const Engine::Vector3 delta = position - lastPosition;
    if (delta.x * delta.x <= 1e-6f * delta.SqrMagnitude()) return;
    lastPosition = position;
    const bool left = delta.x < 0;
    if (left == facingLeft || !spriteRenderer) return;
    facingLeft = left;
    spriteRenderer->SetFlipX(left);
}

} // namespace TD::Game
