#include "towers/BuildMenuNativePosition.h"

#include "touch/MainSceneCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace TD::Game {

void BuildMenuNativePosition::TryInit() {
    if (isInited) return;
    const MainSceneCamera* sceneCamera = MainSceneCamera::Instance.Get();
    const Engine::Camera* cam = sceneCamera ? sceneCamera->MainCamera() : nullptr;
    if (!cam) return;
    isInited = true;
    // The viewport box 13 %..83 % of the width and 23 %..67 % of the height, in world units.
    const float minX = cam->ViewportToWorldPoint({0.13f, 0}).x;
    const float minY = cam->ViewportToWorldPoint({0, 0.23f}).y;
    const float maxX = cam->ViewportToWorldPoint({0.83f, 0}).x;
    const float maxY = cam->ViewportToWorldPoint({0, 0.67f}).y;
    const Engine::Vector3 p = GetTransform().GetPosition();
    GetTransform().SetPosition(
        {Engine::Mathf::Clamp(p.x, minX, maxX), Engine::Mathf::Clamp(p.y, minY, maxY), 0});
}

} // namespace TD::Game
