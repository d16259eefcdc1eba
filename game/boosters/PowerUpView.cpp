/*
 * Runs one booster offer from display to purchase. Init reads the settings, the lock and any
 * earlier purchase, and ActiveOrDisable turns these into what is shown. A click either ends in
 * Refuse or buys through BoostersController, redraws the offer and reports the price to the
 * callback.
 */
#include "boosters/PowerUpView.h"

#include "audio/SoundController.h"
#include "boosters/BoostersController.h"
#include "configs/LevelsConfig.h"
#include "economy/LocksController.h"
#include "ui/TextAnimation.h"

#include <string>

namespace TD::Game::UI {

// A booster still selected (bought for a level that was left unfinished) shows as bought: a second
// purchase would charge again for the one booster.
void PowerUpView::Init(BuyCallback OnBuyCallback) {
    const auto& boosters = *Core::Game::BoostersController::Instance;
    _info = boosters.GetBoosterInfoByType(boosterType);
    isActive = !Core::Game::LocksController::Instance->IsLocked(_info->UnlockOnLevel());
    // The old value is kept in the test, so a repeated Init does not remove a check mark.
    isSelected = isSelected || boosters.HasActiveBooster(boosterType);
    priceText->SetText(std::to_string(_info->HardCurrency()));
    ActiveOrDisable();
    onBuyReturnPrice = std::move(OnBuyCallback);
}

// Exactly one of the three objects is shown. Being selected wins over being locked, so a booster
// already bought shows its check mark either way.
void PowerUpView::ActiveOrDisable() {
    checkMark->SetActive(isSelected);
    lockImage->SetActive(!isActive && !isSelected);
    pricePanel->SetActive(isActive && !isSelected);
}

void PowerUpView::Refuse(const std::string& reason) {
    textAnimation->Show(reason);
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::REFUSED, 0.8f);
}

void PowerUpView::OnPointerClick() {
    if (isSelected || !_info) return;
    if (!isActive)
        return Refuse(
            "unlocked after " +
            std::to_string(Core::Configs::LevelsConfig::GetLevelIndexByLevelId(_info->UnlockOnLevel())) +
            " level");
    // Comes after the selected and locked tests because success here already charges the wallet.
    if (!Core::Game::BoostersController::Instance->TrySelectBooster(boosterType))
        return Refuse(NOT_ENOUGH_CRYSTALS);
    isSelected = true;
    ActiveOrDisable();
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::SELECT_BOOSTER, 1.0f);
    if (onBuyReturnPrice) onBuyReturnPrice(_info->HardCurrency());
}

} // namespace TD::Game::UI
