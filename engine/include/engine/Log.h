#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// The game's log: one line per message, to standard error unless a sink is installed. Any thread may
/// write; the sink is called by one thread at a time and must not write to the log itself.
class Log final {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes an informational line.
    static void Info(std::string_view message);
    /// Writes a warning line.
    static void Warning(std::string_view message);
    /// Writes an error line.
    static void Error(std::string_view message);
    /// Writes a line at the given level.
    static void Write(LogLevel level, std::string_view message);

    /// Replaces where lines go (tests capture them); an empty sink restores standard error.
    static void SetSink(Sink sink);
    /// Whether informational lines are written (errors and warnings always are).
    static void SetVerbose(bool verbose);
    /// Whether a line at `level` would be written, so a caller builds the line only then.
    static bool Writes(LogLevel level);
};

} // namespace Engine
