#include "towers/BuyTowerButton.h"

#include "configs/ConfigHolder.h"
#include "economy/LocksController.h"
#include "towers/TowerController.h"

#include <string>
#include <utility>

namespace TD::Game {

void BuyTowerButton::Init(Core::Configs::TowerType towerType, std::function<void(Tower&)> buyCallback) {
    _buyCallback = std::move(buyCallback);
    _towerType = towerType;
    const auto& towers = Core::Configs::ConfigHolder::Instance->TowersConfig();
    const auto& info = towers.GetTowerInfoByType(towerType);
    if (spriteRenderer) spriteRenderer->SetSprite(Engine::Sprite(towers.GetIconByType(towerType) + ".svg"));
    if (attackTypeSprite)
        attackTypeSprite->SetSprite(Engine::Sprite(towers.GetAttackTypeSprite(towerType) + ".svg"));
    InitView(std::to_string(info.Price()),
             !Core::Game::LocksController::Instance->IsLocked(info.OpeningLevelId()));
}

void BuyTowerButton::OnButtonClick() {
    Tower* tower = nullptr;
    Core::Game::TowerController::FailReasons failReasons{};
    if (Core::Game::TowerController::Instance->TryBuyTower(_towerType, tower, failReasons)) {
        if (_buyCallback) _buyCallback(*tower);
    } else if (failReasons == Core::Game::TowerController::FailReasons::NOT_ENOUGH_MONEY) {
        ShowWarningText();
    }
}

} // namespace TD::Game
