/*
 * Offers a tower's next tier. `Init` sets the look from the owner's record: highest tier, not yet
 * earned, or for sale. A click tests the same conditions in the same order before
 * `TowerController` takes the coins. Lock and price text change only in `Init`, so it must run
 * again after the record changes.
 */
#include "towers/TowerUpgradeButton.h"

#include "audio/SoundController.h"
#include "towers/RangePreview.h"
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
    const bool earned = owner.UpgradeSettings().UpgradeIsReady();
    if (_lockGo) _lockGo->SetActive(!maxed && !earned);
    // No cost is set while kills or tiers stand in the way, so the button is not dimmed for lack
    // of coins.
    SetCost(maxed || !earned ? std::nullopt : std::optional<int32_t>(upgradePrice));
}

void TowerUpgradeButton::OnButtonClick() {
    Tower* owner = _owner.Get();
    if (!owner) return;
    if (owner->UpgradeSettings().IsLastTier()) return Refuse("highest tier");
    if (!owner->UpgradeSettings().UpgradeIsReady()) return Refuse("needs more kills");
    // The last tier is ruled out above, so a refusal here means too few coins.
    if (!Core::Game::TowerController::Instance->TryUpgradeTier(*owner)) {
        ShowWarningText();
        return;
    }
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::UPGRADE_TOWER, 1.0f);
    if (sucessCallback) sucessCallback();
    owner->AddUpgradePrice(_upgradePrice / 2);
}

// The next tier's reach and figures, while there is one.
void TowerUpgradeButton::OnPointed(bool isPointed) {
    TowerButton::OnPointed(isPointed);
    RangePreview* preview = RangePreview::Instance.Get();
    const Tower* owner = _owner.Get();
    if (!preview) return;
    if (!isPointed || !owner || owner->UpgradeSettings().IsLastTier()) return preview->Unpoint(*this);
    RangePreview::Figures figures =
        RangePreview::For(owner->TowerType(), owner->UpgradeSettings().CurUpgradeTier() + 1);
    figures.price = _upgradePrice;
    // With the default caption width of 3 this is 0.6 + 1.5 = 2.1 units to the right of the
    // button.
    preview->Point(*this, figures, owner->GetTransform().GetPosition(),
                   GetTransform().GetPosition() + Engine::Vector3(0.6f + preview->captionSize.x / 2, 0, 0));
}

} // namespace TD::Game
