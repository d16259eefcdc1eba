#pragma once

#include "towers/TowerButton.h"

#include <cstdint>
#include <functional>

namespace TD::Game {

class Tower;

/// Pays the next tier of the tower whose menu it is in, once the tower has earned it.
class TowerUpgradeButton final : public TowerButton {
public:
    /// Shows the price, the lock while no tier is earned, and the maxed-out look on the last tier.
    void Init(int32_t upgradePrice, Tower& owner, std::function<void()> successBuy);

    /// Shown instead of the price when the tower stands on its last tier.
    Engine::Ref<Engine::GameObject> maxedGo;

protected:
    void OnButtonClick() override;
    void OnPointed(bool isPointed) override;

private:
    Engine::Ref<Tower> _owner;
    std::function<void()> sucessCallback;
    int32_t _upgradePrice = 0;
};

} // namespace TD::Game
