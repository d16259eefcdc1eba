/*
 * Turns the argument list into an Options value by way of one static table. Each row pairs a
 * flag's name and value placeholder with a function that stores the value or returns an error
 * text. The parser looks each flag up there and calls that function, and the usage text is printed
 * from the same rows, so a new flag needs a row here and a field in Options. Parsing stops at the
 * first error with the options gathered so far still in the result, so a caller checks ok() first.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <string_view>
#include <vector>

namespace App {
namespace {

// The views do not own their text, so rows are built from string literals, which live as long as
// the program.
struct Flag {
    std::string_view name;
    std::string_view argument; // empty for a switch
    std::string_view help;
    std::function<std::string(Options&, std::string_view)> apply; // returns an error, or empty
};

// The whole text must be the number: from_chars skips no leading blanks, and the end check refuses
// trailing text, so "10x" fails. A value too large for T fails too, as does "-1" for an unsigned
// T. On failure out keeps its old value.
template <class T> std::string ParseNumber(std::string_view flag, std::string_view text, T minimum, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum)
        return std::string(flag) + ": not a valid number: '" + std::string(text) + "'";
    out = value;
    return {};
}

// A flag without a value that turns one option on.
Flag Switch(std::string_view name, std::string_view help, bool Options::*option) {
    // The member pointer is captured by value, so one lambda body serves every bool option. Its
    // second parameter goes unused, as the parser refuses a value for a flag whose argument is
    // empty.
    return {name, "", help, [option](Options& o, std::string_view) {
                o.*option = true;
                return std::string();
            }};
}

const std::vector<Flag>& Flags() {
    // Built on the first call and then kept unchanged, so the pointer the parser takes to a row
    // stays valid.
    static const std::vector<Flag> flags = {
        Switch("--help", "print this help and exit", &Options::help),
        Switch("--version", "print the version and exit", &Options::version),
        Switch("--headless", "no window and no audio device; ticks run as fast as possible",
               &Options::headless),
        Switch("--check-content", "check every config, road and map file, print every problem, exit 0 or 1",
               &Options::checkContent),
        {"--ticks", "N", "quit after N ticks",
         [](Options& o, std::string_view v) {
             // Parsed into a local, so a bad number leaves o.ticks empty, which means no limit.
             int64_t n = 0;
             std::string error = ParseNumber<int64_t>("--ticks", v, 0, n);
             if (error.empty()) o.ticks = n;
             return error;
         }},
        {"--data-dir", "DIR", "where preferences and the analytics outbox live",
         [](Options& o, std::string_view v) {
             o.dataDir = std::filesystem::path(v);
             return std::string();
         }},
        {"--assets", "DIR", "the asset root",
         [](Options& o, std::string_view v) {
             o.assets = std::filesystem::path(v);
             return std::string();
         }},
        {"--trace-events", "FILE", "append one JSON line per fired game event to FILE",
         [](Options& o, std::string_view v) {
             o.traceEvents = std::filesystem::path(v);
             return std::string();
         }},
        {"--level", "ID",
         "after start-up, choose the level with that id as a player would (\"000\" is level 1)",
         [](Options& o, std::string_view v) {
             o.level = std::string(v);
             return std::string();
         }},
        Switch("--open-all-levels",
               "developer control: after start-up, unlock every level, then show the map",
               &Options::openAllLevels),
        Switch("--clear-progress", "developer control: erase all saved progress and quit, without asking",
               &Options::clearProgress),
        {"--seed", "N", "seed of the random numbers",
         [](Options& o, std::string_view v) { return ParseNumber<uint64_t>("--seed", v, 0, o.seed); }},
        {"--script", "FILE", "drive the game with an input script; quit at its end",
         [](Options& o, std::string_view v) {
             o.script = std::filesystem::path(v);
             return std::string();
         }},
        {"--record", "FILE", "write what the player does as an input script with tick stamps",
         [](Options& o, std::string_view v) {
             o.record = std::filesystem::path(v);
             return std::string();
         }},
        {"--clock", "tick|wall", "what timers run on (default: wall with a window, tick headless)",
         [](Options& o, std::string_view v) {
             if (v != "tick" && v != "wall") return "--clock: not tick or wall: '" + std::string(v) + "'";
             // The check above lets two words through, so whatever is not "tick" here is "wall".
             o.clock = v == "tick" ? ClockChoice::Tick : ClockChoice::Wall;
             return std::string();
         }},
        {"--screenshot", "FILE", "write a PNG of the last drawn frame at exit",
         [](Options& o, std::string_view v) {
             o.screenshot = std::filesystem::path(v);
             return std::string();
         }},
        {"--window", "WxH", "window size in pixels (default 1280x720)",
         [](Options& o, std::string_view v) {
             // One message serves a missing x, a bad number and a side above 16384; ParseNumber's
             // own text is dropped, so the error shows the whole size.
             std::string error = "--window: not a size WIDTHxHEIGHT: '" + std::string(v) + "'";
             // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
             // because "720x2" is not a number.
             auto x = v.find('x');
             if (x == std::string_view::npos) return error;
             int w = 0, h = 0;
             if (!ParseNumber<int>("--window", v.substr(0, x), 1, w).empty() ||
                 !ParseNumber<int>("--window", v.substr(x + 1), 1, h).empty() || w > 16384 || h > 16384)
                 return error;
             // Stored once both sides have passed, so width and height change together or not at
             // all.
             o.windowWidth = w;
             o.windowHeight = h;
             return std::string();
         }},
    };
    return flags;
}

} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    // Starts at 1, past the program's name. A flag given twice is applied twice, so the later
    // value stands.
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        // Only a word that starts with two dashes is split, and at its first equals sign:
        // "--level=a=b" gives the value "a=b".
        if (auto eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (f.name == name) flag = &f;
        if (!flag) {
            result.error =
                (word.rfind('-', 0) == 0 ? "unknown flag: " : "unexpected argument: ") + std::string(word);
            return result;
        }
        std::string_view value;
        if (!flag->argument.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argc) {
                // Moving i on keeps the loop from reading the value as a flag. The word is taken
                // as it stands, so the -5 of "--ticks -5" reaches the number check and is refused
                // there.
                value = argv[++i];
            } else {
                result.error = std::string(name) + ": missing value " + std::string(flag->argument);
                return result;
            }
            // Catches both "--level=" and an empty next word, so the functions of flags with an
            // argument are not called with empty text.
            if (value.empty()) {
                result.error = std::string(name) + ": empty value";
                return result;
            }
        } else if (inlineValue) {
            result.error = std::string(name) + ": takes no value";
            return result;
        }
        if (std::string error = flag->apply(result.options, value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    return result;
}

std::string Usage() {
    std::string text = "usage: pathkeep [flags]\n";
    for (const Flag& f : Flags()) {
        std::string left = "  " + std::string(f.name);
        if (!f.argument.empty()) left += " " + std::string(f.argument);
        // Lines up the help texts: "  --window WxH" has 14 characters and gains 10 blanks. The
        // left part has to stay under 24 characters, or no blank separates it from its help.
        if (left.size() < 24) left.resize(24, ' ');
        text += left + std::string(f.help) + "\n";
    }
    return text;
}

} // namespace App
