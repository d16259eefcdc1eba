/*
 * Opens and closes a tower's sell and upgrade menu, and shows the tower's reach while it is open.
 * A tap opens the menu and fires an event; the handlers subscribed in `Awake` close it when a
 * tower place, another tower or empty ground is tapped. The menu object and the main collider are
 * switched in opposition, so the tower's own tap area is off while its buttons show.
 */
#include "towers/LevelTowerBuildMenu.h"

#include "audio/SoundController.h"
#include "core/EventManager.h"
#include "towers/LevelUpEffect.h"
#include "towers/RangePreview.h"
#include "towers/SellTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerUpgradeButton.h"

namespace TD::Game {

using Core::Events::EventManager;

void LevelTowerBuildMenu::Awake() {
    subscriptions.push_back(EventManager::Subscribe(this, &LevelTowerBuildMenu::OnTowerPivotClick));
    subscriptions.push_back(EventManager::Subscribe(this, &LevelTowerBuildMenu::OnTowerClick));
    subscriptions.push_back(EventManager::Subscribe(this, &LevelTowerBuildMenu::OnEmptyClick));
    // Starts closed whatever state the template has; the owner may still be unset here, which
    // `CloseBuildMenu` allows for.
    CloseBuildMenu();
}

void LevelTowerBuildMenu::LevelUp(const std::string& levelString) {
    if (LevelUpEffect) LevelUpEffect->PLay(levelString);
}

bool LevelTowerBuildMenu::IsOpen() const { return towerBuildMenu && towerBuildMenu->ActiveSelf(); }

void LevelTowerBuildMenu::OnClick() {
    Tower* owner = _owner.Get();
    if (!owner) return;
    ActiveBuildMenu();
    if (sellButton) {
        Core::Game::TowerController* controller = Core::Game::TowerController::Instance;
        // The callback keeps its own reference to the tower and tests it at the press, since the
        // tower may be gone by then.
        sellButton->Init(owner->TowerInfo().SellPrice() + owner->UpgradePrice(),
                         [controller, tower = _owner] {
                             if (tower) controller->SellTower(*tower);
                         });
    }
    if (upgradeButton)
        upgradeButton->Init(owner->UpgradeSettings().UpgradePrice(), *owner, [this] { OnUpgrade(); });
    EventManager::Fire(Core::Events::UpgradePivotClick(this));
}

void LevelTowerBuildMenu::OnTowerPivotClick(const Core::Events::TowerPivotClick&) { CloseBuildMenu(); }

void LevelTowerBuildMenu::OnTowerClick(const Core::Events::UpgradePivotClick& event) {
    if (event.TowerPivot.Get() != this) CloseBuildMenu();
}

void LevelTowerBuildMenu::OnEmptyClick(const Core::Events::EmptyClick&) { CloseBuildMenu(); }

void LevelTowerBuildMenu::OnUpgrade() {
    CloseBuildMenu();
    if (LevelUpEffect) LevelUpEffect->Stop();
}

// While the menu is open the tower's reach shows around it.
void LevelTowerBuildMenu::CloseBuildMenu() {
    if (towerBuildMenu) towerBuildMenu->SetActive(false);
    if (mainCollider) mainCollider->SetEnabled(true);
    RangePreview* preview = RangePreview::Instance.Get();
    // When tower B is tapped while A's menu is open, B is shown before A closes. `HideTower`
    // ignores a tower that is not the one shown, so A's closing leaves B's reach visible.
    if (preview && _owner) preview->HideTower(*_owner);
}

void LevelTowerBuildMenu::ActiveBuildMenu() {
    if (mainCollider) mainCollider->SetEnabled(false);
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::OPEN_BUILD_MENU, 0.7f);
    if (towerBuildMenu) towerBuildMenu->SetActive(true);
    // Comes after the menu is activated, because the caption is placed from the menu's position,
    // which a `BuildMenuNativePosition` on it changes in `OnEnable`.
    if (RangePreview* preview = RangePreview::Instance.Get(); preview && _owner) preview->ShowTower(*_owner);
}

} // namespace TD::Game
