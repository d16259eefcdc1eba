#pragma once

#include "configs/BoosterType.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <utility>
#include <vector>

namespace TD::Game::UI {

class BoosterUI;

/// The level's booster buttons, one per booster type, set up on the panel's first frame.
class BoostersUIPanel final : public Engine::Component {
public:
    /// The button of each booster type, in the template's order.
    using ButtonsSettings = std::vector<std::pair<Core::Configs::BoosterType, Engine::Ref<BoosterUI>>>;

    ButtonsSettings buttons;

protected:
    void Start() override;
};

} // namespace TD::Game::UI
