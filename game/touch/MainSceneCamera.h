#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace TD::Game {

/// Publishes the scene's main camera, from the scene's first frame on, to whatever converts between
/// screen and world.
class MainSceneCamera final : public Engine::Component {
public:
    /// The live one, or empty.
    static inline Engine::Ref<MainSceneCamera> Instance;

    Engine::Camera* MainCamera() const { return mainCamera.Get(); }
    /// `at` moved as little as it takes for a box `half` units out to each side of it (and `above` further
    /// up) to lie inside the live camera's view; unmoved without a camera.
    static Engine::Vector3 KeepInView(Engine::Vector3 at, Engine::Vector2 half, float above = 0);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> mainCamera;
};

} // namespace TD::Game
