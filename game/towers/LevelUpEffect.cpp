#include "towers/LevelUpEffect.h"

#include "touch/MainSceneCamera.h"

#include "engine/SpriteRenderer.h"

namespace TD::Game {

void LevelUpEffect::Awake() {
    if (levelUpIndicator) restPosition = levelUpIndicator->GetTransform().GetLocalPosition();
}

void LevelUpEffect::PLay(const std::string& levelString) {
    if (effect) effect->Play();
    if (levelText) levelText->SetText("+" + levelString);
    if (hasSeq && seq.IsActive()) return;
    if (!levelUpIndicator) return;
    levelUpIndicator->SetActive(true);
    Engine::Transform& indicator = levelUpIndicator->GetTransform();
    // From its authored place each time: a hop stopped midway by an upgrade would start the next one higher.
    indicator.SetLocalPosition(restPosition);
    PlaceInView(indicator);
    seq = Engine::Tween::LocalJump(indicator, indicator.GetLocalPosition() + Engine::Vector3(0, HOP, 0),
                                   HOP_HEIGHT, 1, 0.5f)
              .SetLoops(-1, Engine::LoopType::Yoyo);
    hasSeq = true;
}

// Over a tower at the field's edge the badge would hop out of sight, so it is moved in as far as it must,
// its hop included, as the build menus are.
void LevelUpEffect::PlaceInView(Engine::Transform& indicator) const {
    Engine::Vector2 half;
    if (const auto* badge = levelUpIndicator->GetComponent<Engine::SpriteRenderer>()) {
        const Engine::Vector3 scale = indicator.GetLossyScale();
        half = {badge->GetSize().x * scale.x / 2, badge->GetSize().y * scale.y / 2};
    }
    indicator.SetPosition(MainSceneCamera::KeepInView(indicator.GetPosition(), half, HOP + HOP_HEIGHT));
}

void LevelUpEffect::Stop() {
    if (levelUpIndicator) levelUpIndicator->SetActive(false);
    seq.Kill();
    seq = {};
    hasSeq = false;
}

} // namespace TD::Game
