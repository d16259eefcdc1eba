/*
 * Runs a tower place through events. A click opens the menu and announces it; each place hears
 * this and closes its own menu, unless it was the one clicked or holds a tower. `towerGo` decides
 * the state: while it is set, clicks and closing events are ignored, and only the sale of that
 * tower clears it.
 */
#include "towers/TowerPivot.h"

#include "audio/SoundController.h"
#include "core/EventManager.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"

#include "engine/Tween.h"

namespace TD::Game {

using Core::Events::EventManager;

void TowerPivot::Start() {
    for (auto& [towerType, button] : buyButtonsDict)
        if (button) button->Init(towerType, [this](Tower& tower) { OnBuy(tower); });
    if (buildMenu) buildMenu->SetActive(false);
    subscriptions.push_back(EventManager::Subscribe(this, &TowerPivot::OnTowerClick));
    subscriptions.push_back(EventManager::Subscribe(this, &TowerPivot::OnUpgradeClick));
    subscriptions.push_back(EventManager::Subscribe(this, &TowerPivot::OnSellTower));
    subscriptions.push_back(EventManager::Subscribe(this, &TowerPivot::OnEmptyClick));
    if (outline) Engine::Tween::Fade(*outline, 0, 1.6f).SetLoops(-1, Engine::LoopType::Yoyo);
}

void TowerPivot::OnClick() {
    if (towerGo) return;
    if (buildMenu) buildMenu->SetActive(true);
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::OPEN_BUILD_MENU, 0.7f);
    // Stays off while the menu is open; `CloseIfFree` turns it on again.
    if (mainCollider) mainCollider->SetEnabled(false);
    EventManager::Fire(Core::Events::TowerPivotClick(this));
}

Engine::Vector3 TowerPivot::BuildMenuPosition() const {
    const Engine::Vector3 menu =
        buildMenu ? buildMenu->GetTransform().GetPosition() : GetTransform().GetPosition();
    return menu + Engine::Vector3(2.1f, 0, 0);
}

void TowerPivot::OnTowerClick(const Core::Events::TowerPivotClick& event) {
    // The clicked place receives its own event too, and without this test would close the menu it
    // has just opened.
    if (event.TowerPivot.Get() != this) CloseIfFree();
}

void TowerPivot::OnUpgradeClick(const Core::Events::UpgradePivotClick&) { CloseIfFree(); }

void TowerPivot::OnEmptyClick(const Core::Events::EmptyClick&) { CloseIfFree(); }

void TowerPivot::CloseIfFree() {
    // Keeps the collider off under a standing tower, whatever is clicked elsewhere.
    if (towerGo) return;
    if (mainCollider) mainCollider->SetEnabled(true);
    if (buildMenu) buildMenu->SetActive(false);
}

void TowerPivot::OnBuy(Tower& tower) {
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::BUILD_TOWER, 1.0f);
    tower.SetParent(GetTransform());
    towerGo = &tower;
    if (mainCollider) mainCollider->SetEnabled(false);
    if (buildMenu) buildMenu->SetActive(false);
}

void TowerPivot::OnSellTower(const Core::Events::SellTower& event) {
    // Every place hears every sale, so the rest must drop out here or they would lose their
    // towers.
    if (!towerGo || event.Tower.Get() != towerGo.Get()) return;
    if (mainCollider) mainCollider->SetEnabled(true);
    towerGo.Reset();
}

} // namespace TD::Game
