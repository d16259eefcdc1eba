#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// Process-wide facts and requests about the running game that the frame loop acts on.
class Application final {
public:
    Application() = delete;

    /// The application's version, from the build ("1.0.5").
    static std::string_view Version();

    /// Asks the frame loop to stop after the current tick; safe to call from a signal handler.
    static void Quit();
    /// Asks the frame loop to stop after the current tick and the process to exit with `exitCode`
    /// (a start-up that cannot go on exits with 1).
    static void Quit(int exitCode);
    /// The exit status asked for with `Quit` (0 unless given).
    static int ExitCode();
    /// Whether `Quit` was called since start-up or the last `ResetQuit`.
    static bool IsQuitRequested();
    /// Withdraws a quit request (tests run several games in one process).
    static void ResetQuit();

    /// Sets the frame rate the window's frame loop aims for.
    static void SetTargetFrameRate(int framesPerSecond);
    /// The frame rate the window's frame loop aims for (60 unless set).
    static int TargetFrameRate();

    /// Sets whether the display must stay awake while the game runs; the window applies it.
    static void SetNeverSleep(bool enabled);
    /// Whether the display must stay awake while the game runs.
    static bool NeverSleep();

    /// Asks the window to fill the screen, or to be a window again; the window applies it.
    static void SetFullscreen(bool fullscreen);
    /// Whether the window is asked to fill the screen.
    static bool IsFullscreen();

    /// Set by the window as it gains or loses the player's focus (minimised counts as lost).
    static void SetFocused(bool focused);
    /// Whether the game has the player's focus (always, without a window).
    static bool IsFocused();

    /// Whether this is the WebAssembly build running in a browser.
    static bool IsWebBuild();

    /// The asset folder to use when none is given, found from the running executable: "assets" beside
    /// it, the installed "../share/pathkeep", or the build tree's "../assets". Empty when none exists.
    static std::filesystem::path DefaultAssetDir();
};

} // namespace Engine
