#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

#include <vector>

namespace TD::Game::UI {

/// A looping frame-by-frame picture (the tutorial arrows) on scaled time, so it holds its frame while the
/// game is paused.
class SpriteAnimation : public Engine::Component {
public:
    SpriteAnimation(const SpriteAnimation&) = delete;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    /// Shows the object and starts the frames again from the first.
    void Play();
    /// Hides the object, which stops its frames.
    void Disable();

    /// The frames in order.
    std::vector<Engine::Sprite> sprites;
    /// Seconds each frame shows.
    float frameByTime = 0.4f;

protected:
    SpriteAnimation() = default;

    /// Shows one frame.
    virtual void RefreshView(const Engine::Sprite& sprite) = 0;

private:
    Engine::Routine PlayFrames();

    Engine::RoutineHandle frames;
};

} // namespace TD::Game::UI
