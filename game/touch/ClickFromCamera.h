#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"

#include <vector>

namespace TD::Game {

class SpriteRendererButton;

/// On a scene's camera: a press and release of the primary pointer on the same sprite button is a
/// click on it; anything else is an `EmptyClick`.
class ClickFromCamera final : public Engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    SpriteRendererButton* GetTargetButton();

    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<SpriteRendererButton> spriteButton;
    std::vector<Engine::Collider2D*> hits; // reused by every point query
};

} // namespace TD::Game
