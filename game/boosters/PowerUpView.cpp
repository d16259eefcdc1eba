#include "boosters/PowerUpView.h"

#include "audio/SoundController.h"
#include "boosters/BoostersController.h"
#include "configs/LevelsConfig.h"
#include "economy/LocksController.h"
#include "ui/TextAnimation.h"

#include <string>

namespace TD::Game::UI {

void PowerUpView::Init(BuyCallback OnBuyCallback) {
    _info = Core::Game::BoostersController::Instance->GetBoosterInfoByType(boosterType);
    isActive = !Core::Game::LocksController::Instance->IsLocked(_info->UnlockOnLevel());
    priceText->SetText(std::to_string(_info->HardCurrency()));
    checkMark->SetActive(false);
    ActiveOrDisable();
    onBuyReturnPrice = std::move(OnBuyCallback);
}

void PowerUpView::ActiveOrDisable() {
    lockImage->SetActive(!isActive);
    pricePanel->SetActive(isActive);
}

void PowerUpView::OnPointerClick() {
    if (isSelected || !_info) return;
    if (!isActive) {
        textAnimation->Show(
            "unlocked after " +
            std::to_string(Core::Configs::LevelsConfig::GetLevelIndexByLevelId(_info->UnlockOnLevel())) +
            " level");
        return;
    }
    if (!Core::Game::BoostersController::Instance->TrySelectBooster(boosterType)) {
        textAnimation->Show(NOT_ENOUGH_CRYSTALS);
        return;
    }
    checkMark->SetActive(true);
    pricePanel->SetActive(false);
    isSelected = true;
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::SELECT_BOOSTER, 1.0f);
    if (onBuyReturnPrice) onBuyReturnPrice(_info->HardCurrency());
}

} // namespace TD::Game::UI
