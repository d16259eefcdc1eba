/*
 * Keeps a button's look in step with the level's coins. `SetCost` stores the price and checks it
 * at once, and each balance event from the subscription made in `Awake` repeats the check with the
 * new coins.
 */
#include "towers/TowerButton.h"

#include "audio/SoundController.h"
#include "core/EventManager.h"
#include "economy/LevelBalanceController.h"
#include "ui/TextAnimation.h"

#include "engine/SpriteRenderer.h"

namespace TD::Game {

namespace {
constexpr Engine::Color DimmedButton{0.62f, 0.62f, 0.62f, 1};
}

void TowerButton::Awake() {
    subscription = Core::Events::EventManager::Subscribe(this, &TowerButton::OnBalanceChange);
}

void TowerButton::InitView(const std::string& price, bool isOpened) {
    if (_price) _price->SetText(price);
    if (_lockGo) _lockGo->SetActive(!isOpened);
}

void TowerButton::ShowWarningText() { Refuse("not enough coins"); }

void TowerButton::Refuse(const std::string& reason) {
    if (_textAnimation) _textAnimation->Show(reason);
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::REFUSED, 0.8f);
}

void TowerButton::SetCost(std::optional<int32_t> price) {
    cost = price;
    // Without a balance controller the coins count as 0, so a price above 0 shows as unaffordable
    // until a balance event comes.
    const auto* purse = Core::Game::LevelBalanceController::Instance.Get();
    ShowAffordable(purse ? purse->Coins() : 0);
}

void TowerButton::OnBalanceChange(const Core::Events::LevelBalanceChange& change) {
    ShowAffordable(change.Coins);
}

void TowerButton::ShowAffordable(int32_t coins) {
    // Exactly enough is enough: a cost of 50 looks normal at 50 coins and dimmed at 49.
    unaffordable = cost && coins < *cost;
    if (_price) _price->SetColor(unaffordable ? UnaffordableColor : PriceColor);
    if (auto* face = GetGameObject().GetComponent<Engine::SpriteRenderer>())
        face->SetColor(unaffordable ? DimmedButton : Engine::Color::White());
}

} // namespace TD::Game
