#include "towers/TowerUpgradeButton.h"

#include "towers/Tower.h"
#include "towers/TowerController.h"

#include <string>
#include <utility>

namespace TD::Game {

void TowerUpgradeButton::Init(int32_t upgradePrice, Tower& owner, std::function<void()> successBuy) {
    _upgradePrice = upgradePrice;
    _owner = &owner;
    sucessCallback = std::move(successBuy);
    const bool maxed = owner.UpgradeSettings().IsLastTier();
    if (_price) {
        _price->SetText(std::to_string(upgradePrice));
        _price->GetGameObject().SetActive(!maxed);
    }
    if (maxedGo) maxedGo->SetActive(maxed);
    if (_lockGo) _lockGo->SetActive(!maxed && !owner.UpgradeSettings().UpgradeIsReady());
}

void TowerUpgradeButton::OnButtonClick() {
    Tower* owner = _owner.Get();
    if (!owner || !owner->UpgradeSettings().UpgradeIsReady() || owner->UpgradeSettings().IsLastTier()) return;
    if (!Core::Game::TowerController::Instance->TryUpgradeTier(*owner)) {
        ShowWarningText();
        return;
    }
    if (sucessCallback) sucessCallback();
    owner->AddUpgradePrice(_upgradePrice / 2);
}

} // namespace TD::Game
