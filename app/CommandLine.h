#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace App {

/// Which clock the game's timers run on: the device's with a window and a tick source headless, unless
/// one is named.
enum class ClockChoice { Default, Tick, Wall };

/// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkContent = false;
    std::optional<int64_t> ticks;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> traceEvents;
    std::optional<std::string> level;
    bool openAllLevels = false;
    bool clearProgress = false;
    uint64_t seed = 0;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> record;
    ClockChoice clock = ClockChoice::Default;
    int windowWidth = 1280;
    int windowHeight = 720;
};

/// The outcome of parsing: options, or one line naming what is wrong.
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses GNU-style flags (`--ticks 600` or `--ticks=600`).
ParseResult ParseCommandLine(int argc, const char* const* argv);

/// The usage text printed by `--help` and after a bad flag.
std::string Usage();

} // namespace App
