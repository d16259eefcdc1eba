/*
 * Shows one tower kind on a button and buys it on a click. `Init` must run first: it stores the
 * kind that clicks and pointing use, fills the view from the configs and records in `opensOnLevel`
 * whether the kind is open. A click tries the purchase through the tower controller, then hands
 * the new tower to the callback or tells the player why it was refused. Pointing sends the kind's
 * figures and a caption position to the shared range preview, and leaving withdraws them.
 */
#include "towers/BuyTowerButton.h"

#include "configs/ConfigHolder.h"
#include "economy/LocksController.h"
#include "towers/RangePreview.h"
#include "towers/Tower.h"
#include "towers/TowerController.h"
#include "towers/TowerPivot.h"

#include <string>
#include <utility>

namespace TD::Game {

namespace {
constexpr Engine::Color LockedIcon{0.5f, 0.5f, 0.5f, 1};
}

void BuyTowerButton::Init(Core::Configs::TowerType towerType, std::function<void(Tower&)> buyCallback) {
    _buyCallback = std::move(buyCallback);
    _towerType = towerType;
    const auto& towers = Core::Configs::ConfigHolder::Instance->TowersConfig();
    const auto& info = towers.GetTowerInfoByType(towerType);
    if (spriteRenderer) spriteRenderer->SetSprite(Engine::Sprite(towers.GetIconByType(towerType) + ".svg"));
    if (attackTypeSprite)
        attackTypeSprite->SetSprite(Engine::Sprite(towers.GetAttackTypeSprite(towerType) + ".svg"));
    const bool opened = !Core::Game::LocksController::Instance->IsLocked(info.OpeningLevelId());
    InitView(std::to_string(info.Price()), opened);
    // 0 means open, so a locked kind must map to a level number above 0 or `IsOpened` would report
    // it as open.
    opensOnLevel = opened ? 0 : Core::Configs::LevelsConfig::GetLevelIndexByLevelId(info.OpeningLevelId());
    if (opensText) {
        opensText->GetGameObject().SetActive(!opened);
        // An open kind gets the text "level 0" here, but its object has just been hidden.
        opensText->SetText("level " + std::to_string(opensOnLevel));
    }
    // White is set as well as grey, so a button set up again after its kind has opened loses the
    // grey tint.
    if (spriteRenderer) spriteRenderer->SetColor(opened ? Engine::Color::White() : LockedIcon);
    SetCost(opened ? std::optional<int32_t>(info.Price()) : std::nullopt);
}

void BuyTowerButton::OnButtonClick() {
    Tower* tower = nullptr;
    Core::Game::TowerController::FailReasons failReasons{};
    // `tower` may be used just on success; a refusal for a reason other than the two below shows
    // no message.
    if (Core::Game::TowerController::Instance->TryBuyTower(_towerType, tower, failReasons)) {
        if (_buyCallback) _buyCallback(*tower);
    } else if (failReasons == Core::Game::TowerController::FailReasons::NOT_ENOUGH_MONEY) {
        ShowWarningText();
    } else if (failReasons == Core::Game::TowerController::FailReasons::IS_LOCKED) {
        Refuse("opens on level " + std::to_string(opensOnLevel));
    }
}

// What the kind would bring to this place: its reach around the place, its figures under a button of the
// menu's lower row and beside one of its upper row, on its side of the menu: away from the other buttons and
// from the HUD along the view's top.
void BuyTowerButton::OnPointed(bool isPointed) {
    TowerButton::OnPointed(isPointed);
    RangePreview* preview = RangePreview::Instance.Get();
    const auto* place = GetGameObject().GetComponentInParent<TowerPivot>();
    if (!preview || !place) return;
    if (!isPointed) return preview->Unpoint(*this);
    // Tier 0, because a tower bought here starts without upgrades.
    RangePreview::Figures figures = RangePreview::For(_towerType, 0);
    figures.price =
        Core::Configs::ConfigHolder::Instance->TowersConfig().GetTowerInfoByType(_towerType).Price();
    const Engine::Vector3 at = GetTransform().GetPosition();
    // With no build menu the button is compared with itself, which counts as the upper row and the
    // right side.
    const Engine::Vector3 menu = place->buildMenu ? place->buildMenu->GetTransform().GetPosition() : at;
    const Engine::Vector2 half = preview->captionSize / 2;
    // For a caption 2 wide and 1 high, a lower button puts the caption's centre 0.95 + 0.5 = 1.45
    // below itself, and an upper left one puts it 0.6 + 1 = 1.6 to its left.
    const Engine::Vector3 offset = at.y < menu.y
                                       ? Engine::Vector3(0, -(0.95f + half.y), 0)
                                       : Engine::Vector3((at.x < menu.x ? -1 : 1) * (0.6f + half.x), 0, 0);
    preview->Point(*this, figures, place->GetTransform().GetPosition(), at + offset);
}

} // namespace TD::Game
