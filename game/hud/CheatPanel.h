#pragma once

#include "engine/Component.h"

namespace TD::Game::UI {

/// The developers' panel of test buttons: it removes its object as soon as it is created, so none of its
/// controls ever reaches a player.
class CheatPanel final : public Engine::Component {
protected:
    void Awake() override;
};

} // namespace TD::Game::UI
