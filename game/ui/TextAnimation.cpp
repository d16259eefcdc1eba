#include "ui/TextAnimation.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace TD::Game {

void TextAnimation::Awake() {
    if (text) text->SetColor(disabledColor);
}

void TextAnimation::Show(const std::string& s) {
    if (!animationIsCompleted || !text) return;
    const Engine::Vector3 startPosition = GetTransform().GetPosition();
    animationIsCompleted = false;
    text->SetText(s);
    Engine::Ref<TextAnimation> self(this);
    animationSeq = Engine::Sequence::Create();
    animationSeq.Append(Engine::Tween::ColorTo(*text, activeColor, 0.2f))
        .Append(Engine::Tween::LocalJump(GetTransform(), punchPosition, 1, 1, 0.7f))
        .AppendInterval(1)
        .Append(Engine::Tween::ColorTo(*text, disabledColor, 0.2f))
        .SetUpdate(true)
        .OnComplete([self, startPosition] {
            if (!self) return;
            if (!self->isDinamicObject) self->GetTransform().SetPosition(startPosition);
            self->animationIsCompleted = true;
        });
}

} // namespace TD::Game
