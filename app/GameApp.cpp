/*
 * Builds a session, an optional input script and an optional recording, then calls one tick
 * function until it returns false and turns the outcome into an exit status. With a window the
 * ticks are paced and the display's events pumped between turns; without one they run back to
 * back. The session is declared first, so it outlives the script and the recording that work with
 * it.
 */
#include "GameApp.h"

#include "FramePacer.h"
#include "GameSession.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/InputRecorder.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace App {
namespace {

// Apart from 1, a failed setup or screenshot, and from the 2 that main returns for a bad command
// line.
constexpr int ScriptErrorStatus = 3;

// Ticks at 60 Hz of wall time, sleeping between turns.
void RunPaced(Engine::Display& display, const std::function<bool()>& tick) {
    FramePacer pacer(FramePacer::Clock::now());
    while (display.PumpEvents() && pacer.RunDueTicks(display, tick))
        std::this_thread::sleep_until(pacer.NextTick());
}

// `--record`: the input goes through the engine's recorder; the wall clock's readings that the game
// acted on reach it through the seconds' ticks they fired.
class Recording final {
public:
    Recording(const std::filesystem::path& file, const Options& options)
        : recorder_(file, Header(options)),
          timeTick_(Core::Events::EventManager::Subscribe(this, &Recording::OnTimeTick)) {}
    // The event manager was given this object's address, which a copy would not share.
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    void OnTimeTick(const Core::Events::TimeTickSec& tick) { recorder_.RecordClock(tick.Diff()); }

private:
    // Static because it runs while the first member is still being constructed. Seed 7 and level
    // 000 give "replay: pathkeep --script FILE --seed 7 --level 000" and the note on the data
    // folder.
    static std::string Header(const Options& options) {
        std::string replay = "pathkeep --script FILE --seed " + std::to_string(options.seed);
        if (options.level) replay += " --level " + *options.level;
        return "recorded by pathkeep " + std::string(Engine::Application::Version()) + "\nreplay: " + replay +
               ", with a copy of the data folder as it was before the session";
    }

    // Declared before the subscription, so it is constructed before the handler can be called and
    // destroyed after the subscription.
    Engine::InputRecorder recorder_;
    Core::Events::Subscription timeTick_;
};

} // namespace

int RunGame(const Options& options) {
    using namespace Engine;
    // An optional can be filled inside the try and still live until the function returns.
    std::optional<GameSession> session;
    try {
        session.emplace(options, GameSession::Storage::Files);
    } catch (const SessionError& e) {
        Log::Error(e.what());
        return 1;
    }
    std::optional<InputScript> script;
    try {
        if (options.script) script = InputScript::Load(*options.script);
    } catch (const ScriptError& e) {
        Log::Error(e.what());
        return ScriptErrorStatus;
    }
    if (script) {
        script->SetScreenshotWriter([&](const std::filesystem::path& file) {
            session->Display().SaveScreenshot(file);
            Log::Info("screenshot written to " + file.string());
        });
        // A recorded session replays on the clock readings it recorded, whatever clock this run chose.
        if (script->OwnClock()) session->UseClock(script->OwnClock());
    }
    std::optional<Recording> recording;
    if (options.record) {
        try {
            recording.emplace(*options.record, options);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            return 1;
        }
    }

    World& world = session->World();
    auto tick = [&] {
        // Asked before the script, so no script step is taken for a tick that will not run.
        if (session->Over()) return false;
        if (script && !script->BeforeTick()) return false;
        world.Tick();
        return true;
    };
    int status = 0;
    try {
        if (session->Display().HasWindow())
            RunPaced(session->Display(), tick);
        else
            while (tick()) {
            }
        // Read while the session still lives, as its destructor calls ResetQuit.
        status = Application::ExitCode();
    } catch (const ScriptError& e) {
        Log::Error(e.what());
        status = ScriptErrorStatus;
    }
    recording.reset();
    if (options.screenshot) {
        try {
            session->Display().SaveScreenshot(*options.screenshot);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            // A failed screenshot turns 0 into 1 but leaves an earlier failure alone, so a script
            // error still exits with 3.
            if (status == 0) status = 1;
        }
    }
    return status;
}

} // namespace App
