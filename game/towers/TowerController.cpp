/*
 * Trades coins for towers and tiers, and keeps an upgrade record for each standing tower under its
 * instance id. The tower holds the same shared record, so a tier or kill counted here is seen
 * through the tower at once. Buying adds the entry and selling erases it; upgrades and kills look
 * it up and throw when it is absent. `Init` has to run before the first purchase, because it
 * fetches the tower config.
 */
#include "towers/TowerController.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "economy/LevelBalanceController.h"
#include "economy/LocksController.h"
#include "towers/Tower.h"

#include "engine/Templates.h"
#include "engine/World.h"

#include <stdexcept>
#include <string>

namespace Core::Game {

void TowerController::Init() {
    StateController::Init();
    towerConfig = &Core::Configs::ConfigHolder::Instance->TowersConfig();
}

void TowerController::ResetLevel() { activeTowersDictionary = {}; }

bool TowerController::TryBuyTower(Core::Configs::TowerType towerType, TD::Game::Tower*& tower,
                                  FailReasons& failReasons) {
    const auto& info = towerConfig->GetTowerInfoByType(towerType);
    tower = nullptr;
    // Tested before `TrySpend`, which takes the coins, so a locked type costs nothing.
    if (LocksController::Instance->IsLocked(info.OpeningLevelId())) {
        failReasons = FailReasons::IS_LOCKED;
        return false;
    }
    if (!LevelBalanceController::Instance->TrySpend(info.Price())) {
        failReasons = FailReasons::NOT_ENOUGH_MONEY;
        return false;
    }
    Engine::GameObject* clone = Engine::Instantiate(towerConfig->GetTowerObjectByType(towerType));
    tower = clone->GetComponent<TD::Game::Tower>();
    if (!tower) throw std::runtime_error("tower template has no tower: " + clone->GetName());
    auto settings = std::make_shared<UpgradeSettings>(towerType);
    tower->Init(info, settings, towerType);
    activeTowersDictionary[tower->InstanceId()] = std::move(settings);
    // Fired after the tower is initialised and recorded, so a listener reading `TowerCount` finds
    // the new one included.
    Core::Events::EventManager::Fire(Core::Events::BuildTower());
    failReasons = FailReasons::NONE;
    return true;
}

void TowerController::SellTower(TD::Game::Tower& tower) {
    activeTowersDictionary.erase(tower.InstanceId());
    // Both sums are read through the tower, not from the erased entry, so erasing first does not
    // change the refund.
    LevelBalanceController::Instance->AddBalance(tower.UpgradePrice() + tower.TowerInfo().SellPrice());
    // Has to come before the destruction: `TowerPivot` compares the event's tower with its own to
    // free the place.
    Core::Events::EventManager::Fire(Core::Events::SellTower(&tower));
    Engine::Destroy(&tower.GetGameObject());
}

bool TowerController::TryUpgradeTier(TD::Game::Tower& tower) {
    // The last row has no row after it: refuse before anything is spent.
    if (tower.UpgradeSettings().IsLastTier()) return false;
    // The price is read from the record before `UpgradeTier` moves it on, and a failed payment
    // leaves tier and picture as they were.
    if (!LevelBalanceController::Instance->TrySpend(tower.UpgradeSettings().UpgradePrice())) return false;
    GetUpgradeSettingsByTower(tower).UpgradeTier(tower.TowerType());
    tower.ChangeTierView();
    return true;
}

void TowerController::IncKillByTower(TD::Game::Tower& tower) {
    UpgradeSettings& settings = GetUpgradeSettingsByTower(tower);
    if (!settings.IncKillAndCheckLevelUp()) return;
    // The level goes up before `TiersToBuy` is read, so the badge is worked out from the new
    // level.
    LevelUpTower(settings);
    // Levels earned past the last tier buy nothing: the badge counts only the tiers still to buy.
    if (const int32_t tiers = settings.TiersToBuy(); tiers > 0) tower.LevelUp(std::to_string(tiers));
}

void TowerController::LevelUpTower(UpgradeSettings& upgradeSettings) { upgradeSettings.LevelUp(); }

TowerController::UpgradeSettings&
TowerController::GetUpgradeSettingsByTower(const TD::Game::Tower& tower) const {
    const auto found = activeTowersDictionary.find(tower.InstanceId());
    if (found == activeTowersDictionary.end())
        throw std::runtime_error("cant find tower by tower name :" + tower.GetGameObject().GetName());
    return *found->second;
}

} // namespace Core::Game
