/*
 * Writes fed input to a text file as it arrives, one command per line, so that a session can be
 * replayed. The constructor writes the header and the starting state, then installs itself as the
 * feed listener. From then on `Record` turns each event into a line stamped with the tick that
 * will sample it, and `RecordClock` adds time readings between them. The destructor ends the
 * recording with a quit line.
 */
#include "engine/InputRecorder.h"

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Engine {
namespace {

// Nine significant digits give every float back exactly.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Point(Vector2 p) { return Number(p.x) + " " + Number(p.y); }

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
    }
    return "";
}

// Input fed now is sampled by the next tick, whether it comes between ticks or during one.
int64_t NextTick() { return World::Current().TickCount() + 1; }

} // namespace

InputRecorder::InputRecorder(const std::filesystem::path& file, const std::string& header) {
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot write the recording " + file.string());
    std::istringstream lines(header);
    // Each header line gets its own comment mark, so a header of several lines stays out of the
    // commands; an empty header writes nothing.
    for (std::string line; std::getline(lines, line);)
        std::fprintf(file_, "# %s\n", line.c_str());
    WriteScreenIfChanged(-1);
    Write(-1, std::string("touch-supported ") + (Input::TouchSupported() ? "yes" : "no"));
    // Installed last, so the starting state stands in the file before any event.
    Input::SetFeedListener([this](const FedInput& input) { Record(input); });
}

InputRecorder::~InputRecorder() {
    // The listener holds `this`, so it must be gone before the file is closed.
    Input::SetFeedListener({});
    Write(NextTick(), "quit");
    std::fclose(file_);
}

void InputRecorder::RecordClock(std::chrono::duration<double> span) {
    // Keeps a running total in whole nanoseconds: from zero, spans of 1.5 s and 0.55 s give
    // 2050000000, written as "clock 2.050000000". The padding to nine digits keeps the zero after
    // the point.
    clockNanoseconds_ += std::llround(span.count() * 1e9);
    char reading[40];
    std::snprintf(reading, sizeof reading, "clock %lld.%09lld",
                  static_cast<long long>(clockNanoseconds_ / 1'000'000'000),
                  static_cast<long long>(clockNanoseconds_ % 1'000'000'000));
    // Stamped with the current tick count, not the next tick as fed input is.
    Write(World::Current().TickCount(), reading);
}

void InputRecorder::Record(const FedInput& input) {
    const int64_t tick = NextTick();
    // Comes before the event, so a replay has the new size when it places the position.
    WriteScreenIfChanged(tick);
    switch (input.kind) {
    case FedInput::Kind::PointerDown: Write(tick, "press-screen " + Point(input.position)); break;
    case FedInput::Kind::PointerMove: Write(tick, "move-screen " + Point(input.position)); break;
    case FedInput::Kind::PointerUp: Write(tick, "release-screen " + Point(input.position)); break;
    case FedInput::Kind::Touch:
        Write(tick, "touch " + std::to_string(input.fingerId) + " " + PhaseName(input.phase) + " " +
                        Point(input.position));
        break;
    case FedInput::Kind::KeyDown: Write(tick, "key-down " + input.key); break;
    case FedInput::Kind::KeyUp: Write(tick, "key-up " + input.key); break;
    case FedInput::Kind::Scroll: Write(tick, "scroll " + Point(input.position)); break;
    case FedInput::Kind::TouchSupported:
        Write(tick, std::string("touch-supported ") + (input.supported ? "yes" : "no"));
        break;
    }
}

// The layout, and with it where every tap lands, follows the screen; a replay must run at that size.
void InputRecorder::WriteScreenIfChanged(int64_t tick) {
    if (Screen::Width() == screenWidth_ && Screen::Height() == screenHeight_) return;
    screenWidth_ = Screen::Width();
    screenHeight_ = Screen::Height();
    Write(tick, "screen " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_));
}

void InputRecorder::Write(int64_t tick, const std::string& command) {
    // A negative tick leaves the stamp out, as for the starting state.
    if (tick >= 0) std::fprintf(file_, "tick %lld ", static_cast<long long>(tick));
    std::fprintf(file_, "%s\n", command.c_str());
    // Flushed line by line, so what was recorded so far has left the process's buffer if it stops
    // abruptly.
    std::fflush(file_);
}

} // namespace Engine
