#pragma once

namespace Core::Game::UI {

/// The player's choice of a window or the whole screen, kept in the preferences under "FULLSCREEN" ("1"
/// when the whole screen).
class FullscreenSetting final {
public:
    FullscreenSetting() = delete;

    /// Asks the window for what was chosen last time.
    static void Apply();
    /// Chooses, saves and applies.
    static void Set(bool fullscreen);
    static bool IsOn();
};

} // namespace Core::Game::UI
