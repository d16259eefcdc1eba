/*
 * A passive view driven by EnemyHealth, which initialises it, passes it fractions and removes it
 * at death; only the end of the level reaches it separately, by event.
 */
#include "enemies/EnemyHealthBar.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"

#include "engine/World.h"

namespace TD::Game {

void EnemyHealthBar::Awake() {
    subscription = Core::Events::EventManager::Subscribe(this, &EnemyHealthBar::OnFinishedLevel);
}

// Adds to the current position, so a second call would raise the bar another 4 units.
void EnemyHealthBar::Init() { GetTransform().SetLocalPosition(GetTransform().GetLocalPosition() + offset); }

void EnemyHealthBar::OnValueChange(float value) {
    if (fillImage) fillImage->GetTransform().SetLocalScale(Engine::Vector3(value, 1, 1));
}

void EnemyHealthBar::Kill() { Engine::Destroy(&GetGameObject()); }

void EnemyHealthBar::OnFinishedLevel(const Core::Events::FinishedLevel&) { GetGameObject().SetActive(false); }

} // namespace TD::Game
