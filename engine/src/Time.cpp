#include "engine/Time.h"

#include "engine/World.h"

namespace Engine {

float Time::GetTimeScale() { return World::Current().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().timeScale = scale < 0 ? 0 : scale; }
float Time::DeltaTime() { return World::Current().deltaTime; }
float Time::UnscaledDeltaTime() { return World::Current().unscaledDeltaTime; }
double Time::TotalTime() { return World::Current().scaledTotal; }
double Time::UnscaledTotalTime() { return World::Current().unscaledTotal; }
int64_t Time::FrameCount() { return World::Current().TickCount(); }

} // namespace Engine
