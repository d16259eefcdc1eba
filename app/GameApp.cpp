#include "GameApp.h"

#include "FramePacer.h"
#include "GameSession.h"

#include "engine/Display.h"

#include <thread>

namespace App {
namespace {

void RunPaced(GameSession& session) {
    FramePacer pacer(FramePacer::Clock::now());
    while (session.Display().PumpEvents()) {
        const int due = pacer.DueTicks(FramePacer::Clock::now());
        if (due == 0)
            std::this_thread::sleep_until(pacer.NextTick());
        else if (!session.RunTurn(pacer, due))
            return;
    }
}

} // namespace

int RunGame(const Options& options) {
    GameSession session(options);
    if (const auto failure = session.Failure()) return *failure;
    if (session.Display().HasWindow())
        RunPaced(session);
    else
        while (session.Tick()) {
        }
    return session.Finish();
}

} // namespace App
