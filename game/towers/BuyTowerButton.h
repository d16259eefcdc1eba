#pragma once

#include "configs/TowerType.h"
#include "towers/TowerButton.h"

#include "engine/SpriteRenderer.h"

#include <functional>

namespace TD::Game {

class Tower;

/// Buys one kind of tower for the tower place it belongs to.
class BuyTowerButton final : public TowerButton {
public:
    /// Shows the kind's icon, attack type, price and lock, with the level that opens a locked kind;
    /// `buyCallback` receives a bought tower.
    void Init(Core::Configs::TowerType towerType, std::function<void(Tower&)> buyCallback);
    Core::Configs::TowerType TowerType() const { return _towerType; }
    /// Whether the kind is open to the player, as found by `Init`.
    bool IsOpened() const { return opensOnLevel == 0; }

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> attackTypeSprite;
    /// "level N" over a locked kind.
    Engine::Ref<Engine::Text> opensText;

protected:
    void OnButtonClick() override;
    void OnPointed(bool isPointed) override;

private:
    Core::Configs::TowerType _towerType = Core::Configs::TowerType::ARCHER;
    std::function<void(Tower&)> _buyCallback;
    int opensOnLevel = 0; // the level number that opens a locked kind, 0 when open
};

} // namespace TD::Game
