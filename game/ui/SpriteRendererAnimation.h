#pragma once

#include "ui/SpriteAnimation.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace TD::Game::UI {

/// Frame-by-frame animation of a sprite on the game field.
class SpriteRendererAnimation final : public SpriteAnimation {
public:
    explicit SpriteRendererAnimation(Engine::SpriteRenderer* renderer) : spriteRenderer(renderer) {}

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

protected:
    void RefreshView(const Engine::Sprite& sprite) override { spriteRenderer->SetSprite(sprite); }
};

} // namespace TD::Game::UI
