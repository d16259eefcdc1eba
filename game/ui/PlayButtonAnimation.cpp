/*
 * Starts an endless scale punch; with the defaults its strength is 1 * 0.3 = 0.3 per axis.
 */
#include "ui/PlayButtonAnimation.h"

#include "engine/Tween.h"

namespace TD::Game::UI {

void PlayButtonAnimation::Start() {
    punchScaleVector = punchScaleVector * scaleFactor;
    Engine::Tween::PunchScale(GetTransform(), punchScaleVector, 1.2f, 0, 1).SetLoops(-1);
}

} // namespace TD::Game::UI
