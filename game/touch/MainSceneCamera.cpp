/*
 * Keeps a reference to the live scene camera and uses it to find places in the world that are
 * visible. KeepInView clamps a box to the view, while KeepClearOfInterface tests boxes against the
 * interface's screen areas, with SlideTowardsMiddle supplying the candidates. Without a camera
 * each of them returns the position it was given, so callers need no check of their own.
 */
#include "touch/MainSceneCamera.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <cmath>
#include <vector>

namespace TD::Game {

void MainSceneCamera::Start() {
    Instance = this;
    mainCamera = GetGameObject().GetComponent<Engine::Camera>();
}

void MainSceneCamera::OnDestroy() {
    // If another instance has taken the place since, its entry must stay.
    if (Instance.Get() == this) Instance.Reset();
}

Engine::Vector3 MainSceneCamera::KeepInView(Engine::Vector3 at, Engine::Vector2 half, float above) {
    const MainSceneCamera* scene = Instance.Get();
    const Engine::Camera* cam = scene ? scene->MainCamera() : nullptr;
    if (!cam) return at;
    const Engine::Vector3 low = cam->ViewportToWorldPoint({0, 0}), high = cam->ViewportToWorldPoint({1, 1});
    at.x = Engine::Mathf::Clamp(at.x, low.x + half.x, high.x - half.x);
    // For a view from y -5 to 5, half.y 1 and above 0.5, y is kept within -4 to 3.5, so 4.2
    // becomes 3.5.
    at.y = Engine::Mathf::Clamp(at.y, low.y + half.y, high.y - half.y - above);
    return at;
}

Engine::Vector3 MainSceneCamera::SlideTowardsMiddle(Engine::Vector3 from,
                                                    const std::function<bool(Engine::Vector3)>& clear) {
    const MainSceneCamera* scene = Instance.Get();
    const Engine::Camera* cam = scene ? scene->MainCamera() : nullptr;
    if (!cam) return from;
    constexpr float Step = 0.1f; // world units
    const float middle = cam->ViewportToWorldPoint({0.5f, 0.5f}).y;
    const float direction = from.y > middle ? -1.0f : 1.0f;
    // The cast rounds down, so the slide does not cross the middle: from 0.55 above it there are 5
    // steps, the last try being 0.05 above.
    const int tries = static_cast<int>(std::abs(from.y - middle) / Step);
    // Step 0 tests `from` itself, so a place that is already clear is returned unmoved.
    for (int i = 0; i <= tries; ++i) {
        const Engine::Vector3 at = from + Engine::Vector3(0, direction * Step * static_cast<float>(i), 0);
        if (clear(at)) return at;
    }
    return from;
}

Engine::Vector3 MainSceneCamera::KeepClearOfInterface(Engine::Vector3 at, Engine::Vector2 half) {
    const MainSceneCamera* scene = Instance.Get();
    const Engine::Camera* cam = scene ? scene->MainCamera() : nullptr;
    if (!cam) return at;
    // Read once before the slide, so every try is tested against the same areas.
    const std::vector<Engine::Rect> interface = Engine::EventSystem::ScreenTargetRects();
    return SlideTowardsMiddle(at, [&](Engine::Vector3 centre) {
        // The areas are in screen coordinates, so the two opposite corners of the world box are
        // converted for each try.
        const Engine::Vector2 low = cam->WorldToScreenPoint(centre - Engine::Vector3(half.x, half.y, 0));
        const Engine::Vector2 high = cam->WorldToScreenPoint(centre + Engine::Vector3(half.x, half.y, 0));
        const Engine::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
        for (const Engine::Rect& rect : interface)
            if (rect.Overlaps(box)) return false;
        return true;
    });
}

} // namespace TD::Game
