/*
 * Draws one circle and one caption for either a pointed button or the tower whose menu is open.
 * The two sources are stored apart, and a call that changes one ends in `Refresh`. That prefers
 * the pointed button, falls back to the tower and hides both objects when neither is left, so
 * leaving a button brings the open tower's reach back.
 */
#include "towers/RangePreview.h"

#include "configs/ConfigHolder.h"
#include "configs/EnumNames.h"
#include "core/EventManager.h"
#include "touch/MainSceneCamera.h"
#include "towers/AttackTower.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/Tower.h"

#include <cctype>
#include <cstdio>

namespace TD::Game {

namespace {

std::string LowerName(Core::Configs::AttackType type) {
    std::string name = Core::Configs::EnumName(type);
    // The cast to unsigned char is needed because `tolower` is undefined for most negative values.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

// Uses the same formulas as the attack itself, so the caption agrees with what the tower does. The
// price is not set here; `BuyTowerButton` adds it for a purchase.
RangePreview::Figures RangePreview::For(Core::Configs::TowerType type, int tier) {
    const auto& holder = *Core::Configs::ConfigHolder::Instance;
    const auto& info = holder.TowersConfig().GetTowerInfoByType(type);
    const auto& row = holder.LevelTowerUpgradeConfig().GetUpgradeInfoByLevelIndex(tier, type);
    Figures figures;
    figures.radius = info.BaseRadius();
    figures.damage = AttackTower::Damage(info, row);
    figures.pause = AttackTower::Pause(info, row);
    figures.targets = AttackTower::TargetCount(info, row);
    figures.attackType = info.AttackType();
    figures.attackIcon = holder.TowersConfig().GetAttackTypeSprite(type) + ".svg";
    return figures;
}

void RangePreview::Awake() {
    Instance = this;
    subscription = Core::Events::EventManager::Subscribe(this, &RangePreview::OnSellTower);
    // Nothing is pointed at or shown yet, so this hides the circle and the caption.
    Refresh();
}

void RangePreview::OnSellTower(const Core::Events::SellTower& sale) {
    if (const Tower* sold = sale.Tower.Get()) HideTower(*sold);
}

// A pointed button destroyed with its tower takes its preview with it.
void RangePreview::LateUpdate() {
    // A destroyed button leaves `pointedBy` empty while `pointed` still holds its figures; that
    // mismatch is the sign to drop them.
    if (!pointed || pointedBy) return;
    pointed.reset();
    Refresh();
}

void RangePreview::OnDestroy() {
    // Another preview may have taken over `Instance` by now, and its entry must stay.
    if (Instance.Get() == this) Instance.Reset();
}

void RangePreview::Point(Engine::Component& button, const Figures& figures, Engine::Vector3 place,
                         Engine::Vector3 captionAt) {
    pointed = Shown{figures, place, captionAt};
    pointedBy = &button;
    Refresh();
}

void RangePreview::Unpoint(const Engine::Component& button) {
    // After pointing at A and then B, a late leave from A must not clear B's figures.
    if (pointedBy.Get() != &button) return;
    pointed.reset();
    pointedBy.Reset();
    Refresh();
}

void RangePreview::ShowTower(Tower& shownTower) {
    tower = &shownTower;
    Refresh();
}

void RangePreview::HideTower(const Tower& shownTower) {
    if (tower.Get() != &shownTower) return;
    tower.Reset();
    Refresh();
}

bool RangePreview::IsShown() const { return circle && circle->GetGameObject().ActiveSelf(); }

Engine::Vector3 RangePreview::Centre() const {
    return circle ? circle->GetTransform().GetPosition() : Engine::Vector3();
}

// `Show` sets the size to the diameter, so a radius of 2.5 is stored as 5 and halved back here.
float RangePreview::Radius() const { return circle ? circle->GetSize().x / 2 : 0; }

void RangePreview::Refresh() {
    if (pointed) return Show(*pointed);
    if (const Tower* shownTower = tower.Get()) {
        const Engine::Vector3 at = shownTower->GetTransform().GetPosition();
        // Right of the menu's middle and low, clear of its upgrade button above and its sell button on the
        // left; the menu may stand off the tower, to stay in view and clear of the HUD.
        const LevelTowerBuildMenu* menu = shownTower->buildMenu.Get();
        // Without a menu the caption is placed from the tower's own position.
        const Engine::Vector3 menuAt =
            menu && menu->towerBuildMenu ? menu->towerBuildMenu->GetTransform().GetPosition() : at;
        // With a caption 2 wide its centre lies 0.6 + 1 = 1.6 to the right of the menu's middle,
        // so its left edge keeps a gap of 0.6 whatever the width.
        return Show({For(shownTower->TowerType(), shownTower->UpgradeSettings().CurUpgradeTier()), at,
                     menuAt + Engine::Vector3(0.6f + captionSize.x / 2, -0.6f, 0)});
    }
    if (circle) circle->GetGameObject().SetActive(false);
    if (caption) caption->SetActive(false);
}

void RangePreview::Show(const Shown& shown) {
    const Figures& figures = shown.figures;
    if (circle) {
        circle->GetGameObject().SetActive(true);
        circle->GetTransform().SetPosition(shown.place);
        circle->SetSize({figures.radius * 2, figures.radius * 2});
    }
    if (!caption) return;
    caption->SetActive(true);
    // The line is hidden as well as shown here, so a price from a pointed button does not linger
    // when the caption returns to a built tower.
    if (priceLine) priceLine->SetActive(figures.price.has_value());
    if (priceText && figures.price) priceText->SetText(std::to_string(*figures.price));
    if (damageText) damageText->SetText("damage " + std::to_string(figures.damage));
    char rate[32];
    // A pause of 0.84 prints as "every 0.8 s"; the size limit keeps a very long number inside the
    // buffer.
    std::snprintf(rate, sizeof rate, "every %.1f s", static_cast<double>(figures.pause));
    if (rateText) rateText->SetText(rate);
    std::string type = LowerName(figures.attackType);
    // A single target adds nothing, while three add " x3".
    if (figures.targets > 1) type += " x" + std::to_string(figures.targets);
    if (typeText) typeText->SetText(type);
    if (typeIcon) typeIcon->SetSprite(Engine::Sprite(figures.attackIcon));
    const Engine::Vector2 half = captionSize / 2;
    // The caption is first brought into view and then moved off the interface, so the second step
    // starts from a place on screen. Both take half the caption's size, as the position is its
    // centre.
    caption->GetTransform().SetPosition(
        MainSceneCamera::KeepClearOfInterface(MainSceneCamera::KeepInView(shown.captionAt, half), half));
}

} // namespace TD::Game
