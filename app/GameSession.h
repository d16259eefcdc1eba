#pragma once

#include "CommandLine.h"

#include "engine/Clock.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
class Display;
class World;
} // namespace Engine

namespace App {

/// Setting up a game failed (a trace file that cannot be opened, no display); the message says why.
class SessionError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One game from start-up to exit, as the command line sets it up: assets, seed, preferences,
/// analytics, trace, audio, the world, the display, the game clock and what to do once it has started
/// (`--level`, `--open-all-levels`, `--clear-progress`). The
/// executable runs one; the level bot runs many in one process, each as a fresh process would.
class GameSession final {
public:
    /// Where the player's data goes: the data folder, or nowhere (preferences in memory, no outbox).
    enum class Storage { Files, Memory };

    /// Starts the game's services and asks for its first scene; throws `SessionError`.
    GameSession(const Options& options, Storage storage);
    /// Stops them in reverse order and leaves no game state behind for the next session.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::World& World() { return *world_; }
    Engine::Display& Display() { return *display_; }
    /// Runs the game clock on `clock` from now on (a script's own clock), not owned; nullptr goes back
    /// to the clock the options chose.
    void UseClock(Engine::Clock* clock);
    /// Whether the run is over: the game asked to quit or the tick limit is reached.
    bool Over() const;

private:
    class AfterStart;
    struct Services;

    const Options options_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::Display> display_;
    std::unique_ptr<AfterStart> afterStart_;
    Engine::SystemClock wallClock_;
    Engine::Clock* chosenClock_ = nullptr;
};

} // namespace App
