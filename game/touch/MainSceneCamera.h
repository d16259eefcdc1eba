#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace TD::Game {

/// Publishes the scene's main camera, from the scene's first frame on, to whatever converts between
/// screen and world.
class MainSceneCamera final : public Engine::Component {
public:
    /// The live one, or empty.
    static inline Engine::Ref<MainSceneCamera> Instance;

    Engine::Camera* MainCamera() const { return mainCamera.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> mainCamera;
};

} // namespace TD::Game
