#pragma once

#include "engine/World.h"

#include <cstdint>

namespace Engine {

/// Game time of the current world. The simulation ticks at a fixed 60 Hz; `DeltaTime` is the tick
/// length times the time scale, `UnscaledDeltaTime` the plain tick length. Read inline: enemies, shots
/// and animators ask every tick.
class Time final {
public:
    /// Ticks in one second.
    static constexpr int TicksPerSecond = 60;
    /// Seconds of one tick.
    static constexpr double TickLength = 1.0 / TicksPerSecond;

    /// The time scale (0 pauses scaled time); it applies from the next tick on.
    static float GetTimeScale() { return World::Current().timeScale; }
    static void SetTimeScale(float scale);
    /// Scaled seconds of the current tick.
    static float DeltaTime() { return World::Current().deltaTime; }
    /// Unscaled seconds of the current tick.
    static float UnscaledDeltaTime() { return World::Current().unscaledDeltaTime; }
    /// Scaled seconds since the world began.
    static double TotalTime() { return World::Current().scaledTotal; }
    /// Unscaled seconds since the world began.
    static double UnscaledTotalTime() { return World::Current().unscaledTotal; }
    /// Ticks run so far (the current tick's number while it runs, from 1).
    static int64_t FrameCount() { return World::Current().TickCount(); }
};

} // namespace Engine
