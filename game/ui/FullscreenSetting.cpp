/*
 * Writes the choice to the preferences and passes it to the window; `IsOn` asks the application,
 * not the preference.
 */
#include "ui/FullscreenSetting.h"

#include "engine/Application.h"
#include "engine/Prefs.h"

namespace Core::Game::UI {

namespace {
constexpr const char* Key = "FULLSCREEN";
}

// Any stored text other than "1" asks for a window.
void FullscreenSetting::Apply() { Engine::Application::SetFullscreen(Engine::Prefs::GetString(Key) == "1"); }

void FullscreenSetting::Set(bool fullscreen) {
    Engine::Prefs::SetString(Key, fullscreen ? "1" : "0");
    Engine::Prefs::Save();
    Engine::Application::SetFullscreen(fullscreen);
}

bool FullscreenSetting::IsOn() { return Engine::Application::IsFullscreen(); }

} // namespace Core::Game::UI
