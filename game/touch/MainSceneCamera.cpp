#include "touch/MainSceneCamera.h"

#include "engine/GameObject.h"

namespace TD::Game {

void MainSceneCamera::Start() {
    Instance = this;
    mainCamera = GetGameObject().GetComponent<Engine::Camera>();
}

void MainSceneCamera::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

} // namespace TD::Game
