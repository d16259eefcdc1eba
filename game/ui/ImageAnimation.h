/*
 * Puts the frames that `SpriteAnimation` hands to `RefreshView` on an interface image.
 */
#pragma once

#include "ui/SpriteAnimation.h"

#include "engine/Image.h"
#include "engine/Object.h"

namespace TD::Game::UI {

/// Frame-by-frame animation of a UI image.
class ImageAnimation final : public SpriteAnimation {
public:
    explicit ImageAnimation(Engine::Image* image) : spriteRenderer(image) {}

    Engine::Ref<Engine::Image> spriteRenderer;

protected:
    // The image must still exist whenever a frame is shown.
    void RefreshView(const Engine::Sprite& sprite) override { spriteRenderer->SetSprite(sprite); }
};

} // namespace TD::Game::UI
