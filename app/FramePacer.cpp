/*
 * Turns elapsed steady-clock time into a number of ticks to run and decides whether the last of
 * them draws. RunDueTicks asks for the count once per turn and sets the display's drawing before
 * each tick, while next_ and lastDraw_ carry the pacing over to the next turn.
 */
#include "FramePacer.h"

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Time.h"

#include <algorithm>

namespace App {
namespace {

FramePacer::Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(s));
}

} // namespace

FramePacer::FramePacer(Clock::time_point start) : next_(start) {}

int FramePacer::DueTicks(Clock::time_point now) {
    if (now < next_) return 0;
    const Clock::duration tickLength = Seconds(Engine::Time::TickLength);
    // The added one is the tick due at next_ itself: 2.5 tick lengths after it, three are due.
    auto due = static_cast<int>((now - next_) / tickLength) + 1;
    if (due > MaxCatchUpTicks) {
        due = MaxCatchUpTicks;
        // Drops the backlog: three lengths back plus the four added below puts the next tick one
        // length after now.
        next_ = now - tickLength * (MaxCatchUpTicks - 1);
    }
    next_ += tickLength * due;
    return due;
}

bool FramePacer::Draws(bool lastOfTurn, Clock::time_point now, int targetFrameRate) {
    // A frame a little early still counts, so a display at exactly the target rate is not halved.
    const Clock::duration gap = Seconds(1.0 / std::max(1, targetFrameRate)) - Seconds(0.002);
    if (!lastOfTurn || now - lastDraw_ < gap) return false;
    lastDraw_ = now;
    return true;
}

bool FramePacer::RunDueTicks(Engine::Display& display, const std::function<bool()>& tick) {
    const int due = DueTicks(Clock::now());
    for (int i = 0; i < due; ++i) {
        display.SetDrawing(Draws(i == due - 1, Clock::now(), Engine::Application::TargetFrameRate()));
        if (!tick()) return false;
    }
    return true;
}

} // namespace App
