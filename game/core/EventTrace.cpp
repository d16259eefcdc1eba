/*
 * Keeps the trace's one open file and appends a line to it per event, with on_ telling the bus
 * whether to write.
 */
#include "core/EventTrace.h"

#include "engine/World.h"

#include <cstdio>
#include <stdexcept>

namespace Core::Events {
namespace {

std::FILE*& TraceFile() {
    static std::FILE* file = nullptr;
    return file;
}

} // namespace

void EventTrace::Open(const std::filesystem::path& file) {
    // Closing first means a failed open leaves tracing off.
    Close();
    std::FILE* opened = std::fopen(file.c_str(), "a");
    if (!opened) throw std::runtime_error("cannot open the event trace file " + file.string());
    TraceFile() = opened;
    on_ = true;
}

void EventTrace::Close() {
    if (TraceFile()) std::fclose(TraceFile());
    TraceFile() = nullptr;
    on_ = false;
}

int64_t EventTrace::CurrentTick() {
    const Engine::World* world = Engine::World::CurrentOrNull();
    // Without a world, events carry tick 0.
    return world ? world->TickCount() : 0;
}

void EventTrace::WriteLine(const std::string& line) {
    std::fputs(line.c_str(), TraceFile());
    std::fputc('\n', TraceFile());
    // Flushed per line, so lines already written survive a crash of the game.
    std::fflush(TraceFile());
}

} // namespace Core::Events
