#include "towers/LevelUpEffect.h"

namespace TD::Game {

void LevelUpEffect::PLay(const std::string& levelString) {
    if (effect) effect->Play();
    if (levelText) levelText->SetText("+" + levelString);
    if (hasSeq && seq.IsActive()) return;
    if (!levelUpIndicator) return;
    levelUpIndicator->SetActive(true);
    Engine::Transform& indicator = levelUpIndicator->GetTransform();
    seq = Engine::Tween::LocalJump(indicator, indicator.GetLocalPosition() + Engine::Vector3(0, 0.5f, 0),
                                   0.1f, 1, 0.5f)
              .SetLoops(-1, Engine::LoopType::Yoyo);
    hasSeq = true;
}

void LevelUpEffect::Stop() {
    if (levelUpIndicator) levelUpIndicator->SetActive(false);
    seq.Kill();
    seq = {};
    hasSeq = false;
}

} // namespace TD::Game
