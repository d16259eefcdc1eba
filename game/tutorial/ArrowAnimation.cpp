#include "tutorial/ArrowAnimation.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace TD::Game::Tutorial {

void ArrowAnimation::Start() { Jump(GetTransform().GetPosition() + endPosition); }

// A local hop, so the arrow keeps bouncing when its parent is moved (the tower-choice cursor).
void ArrowAnimation::Jump(Engine::Vector3 position) {
    jump.Kill();
    Engine::Transform& transform = GetTransform();
    const Engine::Transform* parent = transform.GetParent();
    const Engine::Vector3 local = parent ? parent->InverseTransformPoint(position) : position;
    jump = Engine::Tween::LocalJump(transform, local, 0.5f, 1, 0.5f).SetLoops(-1, Engine::LoopType::Yoyo);
}

} // namespace TD::Game::Tutorial
