#include "towers/TowerButton.h"

#include "ui/TextAnimation.h"

namespace TD::Game {

void TowerButton::InitView(const std::string& price, bool isOpened) {
    if (_price) _price->SetText(price);
    if (_lockGo) _lockGo->SetActive(!isOpened);
}

void TowerButton::ShowWarningText() {
    if (_textAnimation) _textAnimation->Show("not enough coins");
}

} // namespace TD::Game
