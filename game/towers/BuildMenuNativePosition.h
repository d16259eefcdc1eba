#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

#include <vector>

namespace Engine {
class Camera;
}

namespace TD::Game {

/// Moves a menu that would open near a screen edge into the middle part of the screen, the first time
/// it opens; each time it opens, it also moves it off the interface panels that would cover its buttons.
class BuildMenuNativePosition final : public Engine::Component {
protected:
    void OnEnable() override;

private:
    void TryInit(const Engine::Camera& cam);
    void KeepButtonsClearOfInterface(const Engine::Camera& cam);
    bool AnyButtonCovered(const Engine::Camera& cam, const std::vector<Engine::Rect>& interface) const;

    bool isInited = false;
    Engine::Vector3 clampedPosition;
};

} // namespace TD::Game
