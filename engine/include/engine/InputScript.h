#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
/// `drag-ui NAME X Y`, `screenshot FILE`, `quit`. Points are world units through the main camera;
/// names are object names, the first active match.
class InputScript final {
public:
    using ScreenshotWriter = std::function<void(const std::filesystem::path&)>;

    /// Reads and checks a script file; throws `ScriptError` for a line that does not parse.
    static InputScript Load(const std::filesystem::path& file);
    /// Parses script text; `source` names it in errors.
    static InputScript Parse(const std::string& text, const std::string& source);

    /// Sets what the `screenshot` command calls; without one the command is an error.
    void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }
    /// Feeds the input of the coming tick, carrying out commands until one needs a tick. Returns
    /// false when the script has ended (its last line or `quit`): no tick should follow. Throws
    /// `ScriptError` for a command that cannot be carried out.
    bool BeforeTick();

private:
    enum class Kind { Wait, Ticks, Tap, Press, Move, Release, TapUi, DragUi, Screenshot, Quit };
    struct Command {
        Kind kind;
        int line;
        std::string text; // the line as written, for errors
        std::string name; // object name or file
        Vector2 point;
        double number = 0;
    };
    struct Step {
        int64_t ticks; // empty ticks to run after the input
        std::function<void()> input;
    };

    InputScript() = default;
    [[noreturn]] void Fail(const Command& command, const std::string& why) const;
    void Start(const Command& command);
    Vector2 WorldToScreen(const Command& command, Vector2 world) const;
    Vector2 UiCenter(const Command& command) const;

    std::string source_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::vector<Step> steps_; // of the command under way, in order
    size_t stepIndex_ = 0;
    int64_t ticksLeft_ = 0;
    ScreenshotWriter screenshot_;
};

} // namespace Engine
