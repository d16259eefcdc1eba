#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace TD::Game::Map {

class LevelSelector;

/// On the map's camera: a press and release of the primary pointer on the same selector is a tap on it,
/// ignored while a window is open. Stands in for the game-wide touch routing of sprite buttons until that
/// reaches the map, which then replaces this component.
class SelectorTaps final : public Engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    LevelSelector* SelectorUnderPointer() const;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<LevelSelector> pressed;
};

} // namespace TD::Game::Map
