#pragma once

#include "CommandLine.h"

#include <memory>
#include <optional>

namespace Engine {
class Display;
class InputScript;
class World;
} // namespace Engine

namespace App {

class FramePacer;
class AfterStart;

/// One run of the game: the platform services set up from the options, the world with its display,
/// the input script and the first scene, until the game is over. The frame loop (the desktop's, or
/// the browser's, which calls back once per display frame) drives it a tick at a time.
class GameSession final {
public:
    /// Sets everything up and queues the first scene. When that fails the reason is logged and
    /// `Failure` gives the exit status.
    explicit GameSession(const Options& options);
    /// Closes the event trace and stops the services in the reverse order of starting.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The exit status of a set-up that failed, or none.
    std::optional<int> Failure() const { return failure_; }
    /// Where frames go.
    Engine::Display& Display() { return *display_; }
    /// Runs one tick; false once the game is over (a quit, the tick limit, the end of the script or
    /// a script command that cannot be carried out).
    bool Tick();
    /// Runs the `due` ticks of one turn of a windowed frame loop, the last drawing when `pacer` lets
    /// it; false once the game is over.
    bool RunTurn(FramePacer& pacer, int due);
    /// Writes the screenshot asked for at exit; returns the exit status.
    int Finish();

private:
    const Options options_;
    std::optional<int> failure_;
    std::optional<int> scriptFailure_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::Display> display_;
    std::unique_ptr<Engine::InputScript> script_;
    std::unique_ptr<AfterStart> afterStart_;
};

} // namespace App
