#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace TD::Game::UI {

/// The desktop's keys, each doing what a tap on the game's own control does: Space starts the next wave,
/// F toggles the speed, Escape or P pause the level and go back out of the top window (on the map Escape
/// opens the settings), 1 to 4 buy at the open tower place, U upgrades and S sells the open tower, F11
/// switches between a window and the whole screen. While a window is open only the way back works.
class Hotkeys final : public Engine::Component {
public:
    Engine::Ref<Engine::Button> startWave;
    Engine::Ref<Engine::Button> speedUp;
    Engine::Ref<Engine::Button> pause;
    Engine::Ref<Engine::Button> settings;
    /// Where the tower places stand.
    Engine::Ref<Engine::GameObject> field;

protected:
    void Update() override;

private:
    void OnField();
};

} // namespace TD::Game::UI
