#include "engine/AnimatedSprite.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Engine {

void AnimatedSprite::Awake() {
    animator_ = GetGameObject().GetComponent<Animator>();
    renderer_ = GetGameObject().GetComponent<SpriteRenderer>();
    if (animator_) animator_->mirror_ = this;
}

void AnimatedSprite::OnEnable() { Show(); }

void AnimatedSprite::OnDestroy() {
    if (animator_ && animator_->mirror_ == this) animator_->mirror_ = nullptr;
}

// The frame's name is put on the sprite without comparing the two: a change of frame is what called.
void AnimatedSprite::Show() {
    if (!animator_ || !renderer_ || !IsActiveAndEnabled()) return;
    const std::string& frame = animator_->CurrentSprite();
    if (!frame.empty()) renderer_->SetSpritePath(frame);
}

} // namespace Engine
