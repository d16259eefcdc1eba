#pragma once

#include "engine/Component.h"

namespace Engine {

class Animator;
class SpriteRenderer;

/// Shows the current frame of the `Animator` on its object through the `SpriteRenderer` on the same
/// object: each frame name is taken as the sprite's asset path. The animator hands it every change of
/// frame, state or variant as it happens, so the frame an animator switched to this tick is the one
/// drawn and a tick without a change costs nothing; a sprite set by other code stays until the next change.
class AnimatedSprite final : public Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class Animator;

    // Puts the animator's frame on the sprite, while this component is active and enabled.
    void Show();

    Animator* animator_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
};

} // namespace Engine
