#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace Engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

// Background threads log too: lines must not interleave and the sink is called by one thread at a time.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<bool>& Verbose() {
    static std::atomic<bool> verbose = true;
    return verbose;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "log";
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!Writes(level)) return;
    // A message is one line: embedded newlines would break log readers and the bot.
    std::string joined;
    std::string_view line = message;
    if (message.find_first_of("\n\r") != std::string_view::npos) {
        joined.assign(message);
        for (char& c : joined)
            if (c == '\n' || c == '\r') c = ' ';
        line = joined;
    }
    const std::lock_guard lock(WriteMutex());
    if (const auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser's console tells errors, warnings and notes apart.
    const std::string text = std::string("[") + Prefix(level) + "] " + std::string(line);
    if (level == LogLevel::Error)
        emscripten_console_error(text.c_str());
    else if (level == LogLevel::Warning)
        emscripten_console_warn(text.c_str());
    else
        emscripten_console_log(text.c_str());
#else
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
#endif
}

bool Log::Writes(LogLevel level) { return level != LogLevel::Info || Verbose(); }

void Log::SetSink(Sink sink) {
    const std::lock_guard lock(WriteMutex());
    CurrentSink() = std::move(sink);
}
void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

} // namespace Engine
