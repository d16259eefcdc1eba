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
    ShowTierPicture();
}

void Tower::ChangeTierView() {
    ShowTierPicture();
    if (changeTierEffect) changeTierEffect->Play();
}

void Tower::ShowTierPicture() {
    const std::string& art =
        Core::Configs::ConfigHolder::Instance->TowersConfig().GetTowerIconByTypeAndTierLevel(
            _towerType, upgradeSettings->CurUpgradeTier());
    if (mainSprite) mainSprite->SetSprite(Engine::Sprite(art + ".svg"));
}

// A bought tower stands where the template puts it until its place takes it, so its first tier burst
// waits for its first frame, on the place; bursting at once would leave the sparks at the field's middle.
void Tower::Start() {
    if (changeTierEffect) changeTierEffect->Play();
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
