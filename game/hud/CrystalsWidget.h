#pragma once

#include "core/GameEvents.h"
#include "hud/ValueWidget.h"

namespace TD::Game::UI {

/// The crystals of the wallet.
class CrystalsWidget final : public ValueWidget {
protected:
    Core::Events::Subscription Subscribe() override;
    int32_t CurValue() const override;

private:
    void OnBalanceChange(const Core::Events::BalanceChange& event);
};

} // namespace TD::Game::UI
