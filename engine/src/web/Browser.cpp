#include "engine/Browser.h"

#include "engine/Application.h"

#include <emscripten/emscripten.h>

extern "C" {
// BrowserStorage.js: mounts the kept folder and restores it from the page's local storage.
void pathkeep_keep_folder(const char* path);
// BrowserFullscreen.js: asks for the whole screen or the window; `changed` hears what the page has now.
void pathkeep_request_fullscreen(int on, void (*changed)(int fullscreen));
}

namespace Engine {
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void RunFrame() {
    if (!Frame()()) emscripten_cancel_main_loop();
}

void FullscreenChanged(int fullscreen) { Application::SetFullscreen(fullscreen != 0); }

} // namespace

void Browser::KeepFolder(const std::filesystem::path& folder) { pathkeep_keep_folder(folder.c_str()); }

void Browser::RunFrames(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // 0 frames a second: called before each repaint (requestAnimationFrame), at the display's own rate.
    emscripten_set_main_loop(&RunFrame, 0, true);
}

void Browser::RequestFullscreen(bool fullscreen) {
    pathkeep_request_fullscreen(fullscreen, &FullscreenChanged);
}

void Browser::ReportEnded(int status) {
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        status);
}

} // namespace Engine
