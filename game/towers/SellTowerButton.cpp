#include "towers/SellTowerButton.h"

#include "audio/SoundController.h"

#include <string>
#include <utility>

namespace TD::Game {

void SellTowerButton::Init(int32_t price, std::function<void()> p) {
    sellAction = std::move(p);
    if (_price) _price->SetText("+" + std::to_string(price));
    if (_lockGo) _lockGo->SetActive(false);
}

void SellTowerButton::OnButtonClick() {
    // Copied first: the sale destroys this button's tower and, at the end of the tick, the button.
    if (auto action = sellAction) {
        Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::SELL_TOWER, 1.0f);
        action();
    }
}

} // namespace TD::Game
