#include "towers/Tower.h"

#include "configs/ConfigHolder.h"
#include "towers/AttackTower.h"
#include "towers/LevelTowerBuildMenu.h"

#include "engine/Sprite.h"

#include <utility>

namespace TD::Game {

void Tower::Init(const TowerInfoRecord& info, std::shared_ptr<UpgradeSettingsRecord> settings,
                 Core::Configs::TowerType towerType) {
    towerInfo = &info;
    upgradeSettings = std::move(settings);
    _towerType = towerType;
    if (buildMenu) buildMenu->PostInit(*this);
    ChangeTierView();
}

void Tower::ChangeTierView() {
    const std::string& art =
        Core::Configs::ConfigHolder::Instance->TowersConfig().GetTowerIconByTypeAndTierLevel(
            _towerType, upgradeSettings->CurUpgradeTier());
    if (mainSprite) mainSprite->SetSprite(Engine::Sprite(art + ".svg"));
    if (changeTierEffect) changeTierEffect->Play();
}

void Tower::Start() {
    if (attackTower) attackTower->StartCheckEnemys(*this);
}

void Tower::SetParent(Engine::Transform& parent) {
    GetTransform().SetParent(&parent, true);
    GetTransform().SetLocalPosition({0, 0, 0});
}

void Tower::LevelUp(const std::string& levelString) {
    if (buildMenu) buildMenu->LevelUp(levelString);
}

} // namespace TD::Game
