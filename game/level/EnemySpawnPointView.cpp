/*
 * Drives a spawn point's panel from preview to removal. Init fills the cards and resets the gauge,
 * and the subscription made in Awake lets the first StartWave event arm the countdown. Update then
 * drains the gauge frame by frame and finally shrinks the panel and destroys its object.
 */
#include "level/EnemySpawnPointView.h"

#include "configs/EnumNames.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "level/InvulnerabilityCard.h"

#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>

namespace TD::Game {

void EnemySpawnPointView::Awake() {
    subscription = Core::Events::EventManager::Subscribe(this, &EnemySpawnPointView::OnStartWave);
}

void EnemySpawnPointView::Init(const AttackTypeVariants& attackTypeVariants,
                               const Engine::Transform& target) {
    if (immuneText) immuneText->SetActive(false);
    if (fillImage) fillImage->SetFillAmount(1);
    GetTransform().SetPosition(target.GetPosition());
    for (const auto& [attackType, count] : attackTypeVariants) {
        auto card = std::find_if(iconsDict.begin(), iconsDict.end(),
                                 [type = attackType](const auto& entry) { return entry.first == type; });
        // A type without a card is an error even when its count is 0, because the lookup comes
        // before the count is read.
        if (card == iconsDict.end() || !card->second)
            throw std::runtime_error(Core::Configs::WithMemberName("cant find icon by type {0}", attackType));
        if (count > 0 && immuneText) immuneText->SetActive(true);
        card->second->Init(count);
        Engine::Tween::PunchScale(card->second->GetTransform(), Engine::Vector3(1.5f, 1.5f, 1.5f), 0.75f, 10,
                                  1);
    }
}

void EnemySpawnPointView::OnStartWave(const Core::Events::StartWave&) {
    // Later waves must not refill a countdown that is already running.
    if (isStarted) return;
    fillTimer = COUNTDOWN;
    isStarted = true;
}

void EnemySpawnPointView::Update() {
    if (!isStarted || closing) return;
    if (fillTimer > 0) {
        fillTimer -= Engine::Time::DeltaTime();
        // With 5 of the 10 seconds left the gauge stands at 0.5.
        if (fillImage) fillImage->SetFillAmount(fillTimer / COUNTDOWN);
        return;
    }
    // Set before the tween starts, so later frames don't start a second one.
    closing = true;
    Engine::Ref<Engine::GameObject> panel(&GetGameObject());
    Engine::Tween::Scale(GetTransform(), 0.0f, 0.25f).OnComplete([panel] {
        if (panel) Engine::Destroy(panel.Get());
    });
}

} // namespace TD::Game
