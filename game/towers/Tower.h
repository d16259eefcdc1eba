#pragma once

#include "configs/LevelTowerUpgradeConfig.h"
#include "configs/TowerType.h"
#include "configs/TowersConfig.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleBurst.h"
#include "engine/SpriteRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TD::Game {

class AttackTower;
class LevelTowerBuildMenu;

/// A built tower: its kind, its authored values, its progress record and the picture of its tier.
class Tower final : public Engine::Component {
public:
    using TowerInfoRecord = Core::Configs::TowersConfig::TowerInfo;
    using UpgradeSettingsRecord = Core::Configs::LevelTowerUpgradeConfig::UpgradeSettings;

    Engine::Ref<AttackTower> attackTower; // absent on a tower that only stands
    Engine::Ref<LevelTowerBuildMenu> buildMenu;
    Engine::Ref<Engine::SpriteRenderer> mainSprite;
    Engine::Ref<Engine::ParticleBurst> changeTierEffect;

    /// Right after cloning: stores the three, hands the menu its owner and shows the tier picture; the tier
    /// effect plays on the tower's first frame, once its place has taken it.
    void Init(const TowerInfoRecord& towerInfo, std::shared_ptr<UpgradeSettingsRecord> upgradeSettings,
              Core::Configs::TowerType towerType);
    /// Shows the picture of the current tier and plays the tier effect.
    void ChangeTierView();
    /// Becomes a child of `parent`, standing exactly on its origin.
    void SetParent(Engine::Transform& parent);
    /// Passes the number of earned, unbought tiers to the menu.
    void LevelUp(const std::string& levelString);
    void AddUpgradePrice(int32_t price) { upgradePrice += price; }

    const TowerInfoRecord& TowerInfo() const { return *towerInfo; }
    UpgradeSettingsRecord& UpgradeSettings() const { return *upgradeSettings; }
    /// The refundable half of the tiers paid.
    int32_t UpgradePrice() const { return upgradePrice; }
    Core::Configs::TowerType TowerType() const { return _towerType; }

protected:
    void Start() override;

private:
    void ShowTierPicture();

    const TowerInfoRecord* towerInfo = nullptr;
    std::shared_ptr<UpgradeSettingsRecord> upgradeSettings;
    Core::Configs::TowerType _towerType = Core::Configs::TowerType::ARCHER;
    int32_t upgradePrice = 0;
};

} // namespace TD::Game
