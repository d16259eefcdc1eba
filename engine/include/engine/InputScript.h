#pragma once

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// A script line that cannot be carried out; the message names the file and line
/// ("s.txt:3: tap-ui NoSuchButton: no active object named NoSuchButton").
class ScriptError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Drives the game from a text file of input commands, one a line (`#` starts a comment):
/// `wait SECONDS`, `ticks N`, `tap X Y`, `press X Y`, `move X Y`, `release X Y`, `tap-ui NAME`,
/// `drag-ui NAME X Y`, `key NAME` (an SDL key name, pressed and released on the next tick),
/// `screenshot FILE`, `quit`. Points are world units through the main camera; names are object names,
/// the first active match.
///
/// What a recording needs besides: `tap-screen`, `press-screen`, `move-screen`, `release-screen X Y`
/// (screen pixels from the bottom left), `touch FINGER began|moved|ended|canceled X Y` (screen pixels),
/// `key-down NAME`, `key-up NAME`, `touch-supported yes|no`, `screen W H` (the size the script was made
/// at; another size stops the run) and `clock SECONDS` (the game clock reads that many seconds from
/// here on; a script with such lines runs the game on its own clock, from 0).
///
/// Any command may be stamped `tick N COMMAND`: it then begins on tick N (the first tick is 1), ending
/// whatever wait is still under way; an unstamped command begins when the one before it has ended.
class InputScript final {
public:
    using ScreenshotWriter = std::function<void(const std::filesystem::path&)>;

    /// Reads and checks a script file; throws `ScriptError` for a line that does not parse.
    static InputScript Load(const std::filesystem::path& file);
    /// Parses script text; `source` names it in errors.
    static InputScript Parse(const std::string& text, const std::string& source);

    /// Adds one more line at the end (a player deciding as the game goes); throws `ScriptError` for a
    /// line that does not parse.
    void Append(const std::string& line);
    /// Sets what the `screenshot` command calls; without one the command is an error.
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }
    /// The clock the script's `clock` lines set, or nullptr when it has none: install it as the game
    /// clock for the whole run.
    Clock* OwnClock() const { return clock_.get(); }
    /// Feeds the input of the coming tick, carrying out commands until one needs a tick. Returns
    /// false when the script has ended (its last line or `quit`): no tick should follow. Throws
    /// `ScriptError` for a command that cannot be carried out.
    bool BeforeTick();

private:
    enum class Kind {
        Wait,
        Ticks,
        Tap,
        Press,
        Move,
        Release,
        TapUi,
        DragUi,
        Key,
        KeyDown,
        KeyUp,
        Touch,
        Scroll,
        TouchSupported,
        Screen,
        Clock,
        Screenshot,
        Quit
    };
    enum class Space { World, Screen };
    struct Command {
        Kind kind = Kind::Quit;
        int line = 0;
        std::string text; // the line as written, for errors
        std::string name; // object name, key name or file
        Vector2 point;
        Space space = Space::World;
        double number = 0;
        int64_t whole = 0;  // ticks, a finger id, nanoseconds of a clock reading, a width
        int64_t second = 0; // a height
        TouchPhase phase = TouchPhase::Began;
        int64_t at = -1; // the tick it is stamped with, or -1
    };
    struct Step {
        int64_t tick;
        std::function<void()> input;
    };

    InputScript() = default;
    Command ParseLine(const std::string& line, int number) const;
    [[noreturn]] void Fail(const Command& command, const std::string& why) const;
    void Start(const Command& command, int64_t tick);
    Vector2 ScreenPoint(const Command& command) const;
    Vector2 WorldToScreen(const Command& command, Vector2 world) const;
    Vector2 UiCenter(const Command& command) const;

    std::string source_;
    std::vector<Command> commands_;
    int lines_ = 0;
    size_t next_ = 0;
    std::deque<Step> steps_; // input of the command under way still to feed, by tick
    int64_t busyUntil_ = 0;  // the first tick an unstamped command may begin on
    ScreenshotWriter screenshot_;
    std::unique_ptr<FakeClock> clock_;
};

} // namespace Engine
