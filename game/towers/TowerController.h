#pragma once

#include "configs/LevelTowerUpgradeConfig.h"
#include "configs/TowerType.h"
#include "core/StateController.h"
#include "economy/LevelBalanceController.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Core::Configs {
class TowersConfig;
}

namespace TD::Game {
class Tower;
}

namespace Core::Game {

/// The towers standing on the level being played: buying, selling, paid tiers and kill levels.
class TowerController final : public Core::State::StateController<TowerController> {
public:
    using UpgradeSettings = Core::Configs::LevelTowerUpgradeConfig::UpgradeSettings;
    using FailReasons = LevelBalanceController::FailReasons;

    void Init() override;
    /// Forgets the towers of the previous level (they go with its scene).
    void ResetLevel();
    /// Locked type, then coins; on success `tower` is a fresh clone with no parent, announced by
    /// `BuildTower`.
    bool TryBuyTower(Core::Configs::TowerType towerType, TD::Game::Tower*& tower, FailReasons& failReasons);
    /// Refunds half the price and half of each tier paid, announces `SellTower` and destroys the tower.
    void SellTower(TD::Game::Tower& tower);
    /// Pays the tower's next tier. Refused, before any coins are spent, from the type's last tier.
    bool TryUpgradeTier(TD::Game::Tower& tower);
    /// Counts one kill of the tower; a level-up shows the earned tiers on its menu.
    void IncKillByTower(TD::Game::Tower& tower);

    /// Towers bought on this level and still standing.
    size_t TowerCount() const { return activeTowersDictionary.size(); }

private:
    void LevelUpTower(UpgradeSettings& upgradeSettings);
    UpgradeSettings& GetUpgradeSettingsByTower(const TD::Game::Tower& tower) const;

    const Core::Configs::TowersConfig* towerConfig = nullptr;
    // By the tower's instance id: a tower gone with its scene can never be mistaken for a new one.
    std::unordered_map<uint64_t, std::shared_ptr<UpgradeSettings>> activeTowersDictionary;
};

} // namespace Core::Game
