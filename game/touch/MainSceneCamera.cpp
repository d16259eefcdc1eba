#include "touch/MainSceneCamera.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace TD::Game {

void MainSceneCamera::Start() {
    Instance = this;
    mainCamera = GetGameObject().GetComponent<Engine::Camera>();
}

void MainSceneCamera::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

Engine::Vector3 MainSceneCamera::KeepInView(Engine::Vector3 at, Engine::Vector2 half, float above) {
    const MainSceneCamera* scene = Instance.Get();
    const Engine::Camera* cam = scene ? scene->MainCamera() : nullptr;
    if (!cam) return at;
    const Engine::Vector3 low = cam->ViewportToWorldPoint({0, 0}), high = cam->ViewportToWorldPoint({1, 1});
    at.x = Engine::Mathf::Clamp(at.x, low.x + half.x, high.x - half.x);
    at.y = Engine::Mathf::Clamp(at.y, low.y + half.y, high.y - half.y - above);
    return at;
}

} // namespace TD::Game
