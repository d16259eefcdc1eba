#include "ui/AnimatorImage.h"

namespace TD::Game::UI {

// After every `Update`, so the frame an animator has just switched to shows on the same tick.
void AnimatorImage::LateUpdate() {
    if (!animator || !image) return;
    const std::string& frame = animator->CurrentSprite();
    image->SetEnabled(!frame.empty());
    if (!frame.empty() && image->GetSprite().path != frame) image->SetSprite(Engine::Sprite(frame));
}

} // namespace TD::Game::UI
