#include "engine/AnimatedSprite.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Engine {

void AnimatedSprite::Awake() {
    animator_ = GetGameObject().GetComponent<Animator>();
    renderer_ = GetGameObject().GetComponent<SpriteRenderer>();
}

void AnimatedSprite::LateUpdate() {
    if (!animator_ || !renderer_ || animator_->FrameVersion() == shownVersion_) return;
    shownVersion_ = animator_->FrameVersion();
    const std::string& frame = animator_->CurrentSprite();
    if (!frame.empty() && frame != renderer_->GetSprite().path) renderer_->SetSpritePath(frame);
}

} // namespace Engine
