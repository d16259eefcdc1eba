#include "GameApp.h"

#include "FramePacer.h"
#include "GameSession.h"

#include "engine/Application.h"
#include "engine/Browser.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>

namespace App {
namespace {

// The browser calls the frame loop back once per repaint: the session lives on between the calls.
std::optional<GameSession>& Session() {
    static std::optional<GameSession> session;
    return session;
}

std::string& Located() {
    static std::string text;
    return text;
}

const char* Locate(std::optional<Engine::Vector2> screen) {
    Located() = screen ? std::to_string(screen->x) + " " + std::to_string(screen->y) : "";
    return Located().c_str();
}

int Ended(int status) {
    Engine::Browser::ReportEnded(status);
    return status;
}

} // namespace

int RunGame(const Options& options) {
    // They read and write files of the player's machine, which a page has none of.
    if (options.script || options.record || options.screenshot) {
        Engine::Log::Error("--script, --record and --screenshot are not available in a browser");
        return Ended(2);
    }
    Engine::Browser::KeepFolder(options.dataDir.value_or(Engine::Prefs::DefaultDataDir()));
    try {
        Session().emplace(options, GameSession::Storage::Files);
    } catch (const SessionError& e) {
        Engine::Log::Error(e.what());
        return Ended(1);
    }
    Engine::Browser::RunFrames([pacer = FramePacer(FramePacer::Clock::now())]() mutable {
        GameSession& session = *Session();
        const auto tick = [&session] {
            if (session.Over()) return false;
            session.World().Tick();
            return true;
        };
        if (session.Display().PumpEvents() && pacer.RunDueTicks(session.Display(), tick)) return true;
        Session().reset();
        Ended(Engine::Application::ExitCode());
        return false;
    });
    return 0; // not reached: the browser runs the frames from here on
}

} // namespace App

// For the page's tests, which tap the game through the browser's own input: where a UI object's centre,
// or a world point through the main camera, is on the screen, as "X Y" in screen pixels from the bottom
// left; empty when there is no such object or camera.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pathkeep_locate_ui(const char* name) {
    Engine::GameObject* object = App::Session() ? Engine::World::Current().Find(name) : nullptr;
    const auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    return App::Locate(rect ? std::optional(rect->GetScreenRect().Center()) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE const char* pathkeep_locate_world(float x, float y) {
    const Engine::Camera* camera = App::Session() ? Engine::Camera::Main() : nullptr;
    return App::Locate(camera ? std::optional(camera->WorldToScreenPoint({x, y, 0})) : std::nullopt);
}
}
