#pragma once

namespace Engine {

/// The sound service: which backend plays clips, opened on first use and closed at shutdown.
class Audio final {
public:
    Audio() = delete;

    /// Chooses the backend for the clips and sources that follow: `headless` runs play silently
    /// (sources still keep time), otherwise the sound device is opened on first use. Without a
    /// usable device the game plays silently and says so in one log line.
    static void Init(bool headless);
    /// Halts every sound, frees every cached clip and closes the device; call it after the world is gone.
    static void Shutdown();
};

} // namespace Engine
