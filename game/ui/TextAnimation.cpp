/*
 * Plays a warning as one tween sequence and uses a completed flag to admit a single show at a
 * time.
 */
#include "ui/TextAnimation.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace TD::Game::UI {

void TextAnimation::Awake() { text->SetColor(disabledColor); }

// The sequence outlives a destroyed text, and its completion must not reach this component then.
void TextAnimation::OnDestroy() { animationSeq.Kill(); }

void TextAnimation::Show(const std::string& s) {
    if (!animationIsCompleted) return;
    Engine::Transform& transform = GetTransform();
    // Taken before the hop moves the transform, so that the completion callback can put the text
    // back.
    startPosition = transform.GetPosition();
    animationIsCompleted = false;
    text->SetText(s);
    animationSeq = Engine::Sequence::Create();
    // Appended steps run one after another: 0.2 + 0.7 + 1 + 0.2 gives the 2.1 s of a show.
    animationSeq.Append(Engine::Tween::ColorTo(*text, activeColor, 0.2f))
        .Append(Engine::Tween::LocalJump(transform, punchPosition, 1, 1, 0.7f))
        .AppendInterval(1)
        .Append(Engine::Tween::ColorTo(*text, disabledColor, 0.2f))
        .SetUpdate(true)
        .OnComplete([this] {
            if (!isDinamicObject) GetTransform().SetPosition(startPosition);
            // Until this runs, further calls to Show return at once.
            animationIsCompleted = true;
        });
}

} // namespace TD::Game::UI
