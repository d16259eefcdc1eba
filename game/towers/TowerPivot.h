#pragma once

#include "configs/TowerType.h"
#include "core/GameEvents.h"
#include "core/Subscription.h"
#include "touch/SpriteRendererButton.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"

#include <utility>
#include <vector>

namespace TD::Game {

class BuyTowerButton;
class Tower;

/// A tower place: a tap opens its purchase menu of four buy buttons; a bought tower stands on it until sold.
class TowerPivot final : public SpriteRendererButton {
public:
    using BuyButtonsSettings = std::vector<std::pair<Core::Configs::TowerType, Engine::Ref<BuyTowerButton>>>;

    /// Where the tutorial points at the menu: a little right of its middle.
    Engine::Vector3 BuildMenuPosition() const;
    bool IsOpen() const { return buildMenu && buildMenu->ActiveSelf(); }
    Tower* TowerGo() const { return towerGo.Get(); }

    BuyButtonsSettings buyButtonsDict;
    Engine::Ref<Engine::GameObject> buildMenu;
    Engine::Ref<Engine::BoxCollider2D> mainCollider;
    Engine::Ref<Engine::SpriteRenderer> outline;

protected:
    void Start() override;
    void OnClick() override;

private:
    void OnTowerClick(const Core::Events::TowerPivotClick& event);
    void OnUpgradeClick(const Core::Events::UpgradePivotClick&);
    void OnSellTower(const Core::Events::SellTower& event);
    void OnEmptyClick(const Core::Events::EmptyClick&);
    void OnBuy(Tower& tower);
    void CloseIfFree();

    Engine::Ref<Tower> towerGo;
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace TD::Game
