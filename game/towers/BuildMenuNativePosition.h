#pragma once

#include "engine/Component.h"

namespace TD::Game {

/// Moves a menu that would open near a screen edge into the middle part of the screen, the first time
/// it opens.
class BuildMenuNativePosition final : public Engine::Component {
protected:
    void OnEnable() override { TryInit(); }

private:
    void TryInit();

    bool isInited = false;
};

} // namespace TD::Game
