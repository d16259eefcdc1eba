#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace TD::Game::Tutorial {

/// Makes a hint's arrow hop towards what it points at and back, without end.
class ArrowAnimation final : public Engine::Component {
public:
    /// The hop's end, relative to where the arrow stands on its first frame.
    Engine::Vector3 endPosition;

    /// Hops towards the world `position` and back, without end, in place of any earlier hop.
    void Jump(Engine::Vector3 position);

protected:
    void Start() override;

private:
    Engine::Tween jump;
};

} // namespace TD::Game::Tutorial
