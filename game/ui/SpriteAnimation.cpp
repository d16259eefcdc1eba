#include "ui/SpriteAnimation.h"

#include "engine/GameObject.h"

namespace TD::Game::UI {

void SpriteAnimation::Play() {
    GetGameObject().SetActive(true);
    if (frames.IsRunning()) StopRoutine(frames);
    frames = StartRoutine(PlayFrames());
}

void SpriteAnimation::Disable() { GetGameObject().SetActive(false); }

// After the last frame the loop starts over from the first; without frames it ends at once.
Engine::Routine SpriteAnimation::PlayFrames() {
    if (sprites.empty()) co_return;
    for (;;)
        for (size_t i = 0; i < sprites.size(); ++i) {
            RefreshView(sprites[i]);
            co_await Engine::WaitForSeconds{frameByTime};
        }
}

} // namespace TD::Game::UI
