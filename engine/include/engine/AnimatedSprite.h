#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace Engine {

class Animator;
class SpriteRenderer;

/// Shows the current frame of the `Animator` on its object through the `SpriteRenderer` on the same
/// object: each frame name is taken as the sprite's asset path. Runs after every `Update`, so the
/// frame an animator switched to this tick is the one drawn; it sets the sprite when the animator's
/// frame changes, so a sprite set by other code stays until the next frame.
class AnimatedSprite final : public Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Animator* animator_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
    uint64_t shownVersion_ = UINT64_MAX;
};

} // namespace Engine
