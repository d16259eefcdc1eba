/*
 * Sets the current world's time scale, turning negative values into zero.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace Engine {

void Time::SetTimeScale(float scale) { World::Current().timeScale = scale < 0 ? 0 : scale; }

} // namespace Engine
