#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"

#include <vector>

namespace TD::Game {

class SpriteRendererButton;

/// On a scene's camera: a press and release of the primary pointer on the same sprite button is a
/// click on it; anything else is an `EmptyClick`. A press that begins over the interface or while a
/// window is open never clicks a sprite button. It also tells the buttons when the pointer is on them.
class ClickFromCamera final : public Engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    SpriteRendererButton* GetTargetButton();
    static bool PressTakenByUi();
    void UpdatePointed();

    Engine::Ref<SpriteRendererButton> pointed;
    Engine::Vector2 pointedAt{-1, -1};
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<SpriteRendererButton> spriteButton;
    bool pressTakenByUi = false;
    std::vector<Engine::Collider2D*> hits; // reused by every point query
};

} // namespace TD::Game
