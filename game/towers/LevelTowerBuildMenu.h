/*
 * Declares the button over a built tower, which needs its owner from `PostInit` before a tap can
 * open the menu.
 */
#pragma once

#include "core/GameEvents.h"
#include "core/Subscription.h"
#include "touch/SpriteRendererButton.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"

#include <string>
#include <vector>

namespace TD::Game {

class LevelUpEffect;
class SellTowerButton;
class Tower;
class TowerUpgradeButton;

/// A built tower's own tap area and its menu of sell and upgrade; it closes when anything else is tapped.
class LevelTowerBuildMenu final : public SpriteRendererButton {
public:
    // Until this has run, `OnClick` returns at once and no reach is shown.
    void PostInit(Tower& owner) { _owner = &owner; }
    void LevelUp(const std::string& levelString);
    bool IsOpen() const;

    Engine::Ref<SellTowerButton> sellButton;
    Engine::Ref<TowerUpgradeButton> upgradeButton;
    Engine::Ref<Engine::GameObject> towerBuildMenu;
    // The type is written with its namespace because the member has the same name and hides it
    // inside the class.
    Engine::Ref<TD::Game::LevelUpEffect> LevelUpEffect;
    // Disabled while the menu is open and enabled again on closing.
    Engine::Ref<Engine::BoxCollider2D> mainCollider;

protected:
    void Awake() override;
    void OnClick() override;

private:
    void OnTowerPivotClick(const Core::Events::TowerPivotClick&);
    void OnTowerClick(const Core::Events::UpgradePivotClick& event);
    void OnEmptyClick(const Core::Events::EmptyClick&);
    void OnUpgrade();
    void CloseBuildMenu();
    void ActiveBuildMenu();

    // Can become empty during play, so test it before each use.
    Engine::Ref<Tower> _owner;
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace TD::Game
