#pragma once

#include "engine/Component.h"

namespace Core::Game {

/// Hosts the music's fade routines on the music object, so a scene switch does not end them.
class CustomAudio final : public Engine::Component {};

} // namespace Core::Game
