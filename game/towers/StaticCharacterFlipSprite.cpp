/*
 * Compares world x positions and overwrites the view object's whole local scale, so the figure's
 * size has to be set on another object.
 */
#include "towers/StaticCharacterFlipSprite.h"

namespace TD::Game {

void StaticCharacterFlipSprite::SetCharacterDirection(const Engine::GameObject& target) {
    if (!viewTransform) return;
    const float dx = target.GetTransform().GetPosition().x - GetTransform().GetPosition().x;
    viewTransform->GetTransform().SetLocalScale(dx < 0 ? Engine::Vector3(-1, 1, 1)
                                                       : Engine::Vector3(1, 1, 1));
}

} // namespace TD::Game
