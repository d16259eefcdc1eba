#include "GameApp.h"

#include "FramePacer.h"
#include "GameSession.h"

#include "engine/Browser.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>

namespace App {
namespace {

// The browser calls the frame loop back once per repaint: the session lives on between the calls.
std::unique_ptr<GameSession>& Session() {
    static std::unique_ptr<GameSession> session;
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

} // namespace

int RunGame(const Options& options) {
    Engine::Browser::KeepFolder(options.dataDir.value_or(Engine::Prefs::DefaultDataDir()));
    Session() = std::make_unique<GameSession>(options);
    if (const auto failure = Session()->Failure()) {
        Session().reset();
        Engine::Browser::ReportEnded(*failure);
        return *failure;
    }
    Engine::Browser::RunFrames([pacer = FramePacer(FramePacer::Clock::now())]() mutable {
        GameSession& session = *Session();
        if (session.Display().PumpEvents()) {
            const int due = pacer.DueTicks(FramePacer::Clock::now());
            if (due == 0 || session.RunTurn(pacer, due)) return true;
        }
        const int status = session.Finish();
        Session().reset();
        Engine::Browser::ReportEnded(status);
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
