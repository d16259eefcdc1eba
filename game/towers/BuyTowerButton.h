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
    /// Shows the kind's icon, attack type, price and lock; `buyCallback` receives a bought tower.
    void Init(Core::Configs::TowerType towerType, std::function<void(Tower&)> buyCallback);
    Core::Configs::TowerType TowerType() const { return _towerType; }

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> attackTypeSprite;

protected:
    void OnButtonClick() override;

private:
    Core::Configs::TowerType _towerType = Core::Configs::TowerType::ARCHER;
    std::function<void(Tower&)> _buyCallback;
};

} // namespace TD::Game
