#pragma once

#include "towers/TowerButton.h"

#include <cstdint>
#include <functional>

namespace TD::Game {

/// Sells the tower whose menu it is in, showing the refund.
class SellTowerButton final : public TowerButton {
public:
    void Init(int32_t price, std::function<void()> p);

protected:
    void OnButtonClick() override;

private:
    std::function<void()> sellAction;
};

} // namespace TD::Game
