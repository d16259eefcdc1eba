#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>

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
    /// The first place from `from` up or down towards the middle of the view, in steps of a tenth of a unit,
    /// where `clear` holds; `from` when none on the way does, or without a camera.
    static Engine::Vector3 SlideTowardsMiddle(Engine::Vector3 from,
                                              const std::function<bool(Engine::Vector3)>& clear);
    /// `at` moved up or down towards the middle of the view, as little as it takes for the box `half` units
    /// out to each side of it to lie under none of the interface's tap areas, which are drawn over the
    /// field; unmoved when no place on the way is clear, or without a camera.
    static Engine::Vector3 KeepClearOfInterface(Engine::Vector3 at, Engine::Vector2 half);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> mainCamera;
};

} // namespace TD::Game
