/*
 * Ties the level's coins to ValueWidget through two overrides, one for the change event, one for
 * the current value.
 */
#pragma once

#include "core/GameEvents.h"
#include "hud/ValueWidget.h"

namespace TD::Game::UI {

/// The level coins.
class CoinsWidget final : public ValueWidget {
protected:
    Core::Events::Subscription Subscribe() override;
    int32_t CurValue() const override;

private:
    void OnLevelBalanceChange(const Core::Events::LevelBalanceChange& event);
};

} // namespace TD::Game::UI
