#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Object.h"

namespace TD::Game::UI {

/// Shows the animator's current frame, an art path, on an interface image; an empty frame hides the image.
class AnimatorImage final : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Image> image;

protected:
    void LateUpdate() override;
};

} // namespace TD::Game::UI
