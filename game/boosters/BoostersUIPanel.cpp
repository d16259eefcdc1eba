/*
 * Hands each assigned button its booster's settings; empty slots are skipped, and a type the
 * config lacks throws.
 */
#include "boosters/BoostersUIPanel.h"

#include "boosters/BoosterUI.h"
#include "configs/ConfigHolder.h"

namespace TD::Game::UI {

void BoostersUIPanel::Start() {
    const auto& config = Core::Configs::ConfigHolder::Instance->BoostersConfig();
    for (const auto& [type, button] : buttons)
        if (button) button->Init(config.GetBoosterInfoByType(type), type);
}

} // namespace TD::Game::UI
