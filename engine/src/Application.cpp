#include "engine/Application.h"

#include "engine/BuildInfo.h"

#include <atomic>

namespace Engine {
namespace {

// Constant-initialised, so Quit is safe from a signal handler even before anything else ran.
constinit std::atomic<bool> quitRequested{false};
constinit std::atomic<int> exitCode{0};
constinit int targetFrameRate = 60;
constinit bool neverSleep = false;
constinit bool fullscreen = false;
constinit bool focused = true;

} // namespace

std::string_view Application::Version() { return PATHKEEP_VERSION; }

void Application::Quit() { quitRequested = true; }

void Application::Quit(int code) {
    exitCode = code;
    quitRequested = true;
}

int Application::ExitCode() { return exitCode; }

bool Application::IsQuitRequested() { return quitRequested; }

void Application::ResetQuit() {
    quitRequested = false;
    exitCode = 0;
}

void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

int Application::TargetFrameRate() { return targetFrameRate; }

void Application::SetNeverSleep(bool enabled) { neverSleep = enabled; }

bool Application::NeverSleep() { return neverSleep; }

void Application::SetFullscreen(bool enabled) { fullscreen = enabled; }

bool Application::IsFullscreen() { return fullscreen; }

void Application::SetFocused(bool hasFocus) { focused = hasFocus; }

bool Application::IsFocused() { return focused; }

bool Application::IsWebBuild() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

std::filesystem::path Application::DefaultAssetDir() {
#ifdef __EMSCRIPTEN__
    // The web build preloads the asset folder at this path of its virtual file system.
    return "/assets";
#else
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // A copied game carries its assets beside the program, an installed one under share/, and a build
    // tree keeps them one level above the program's folder. Nothing depends on where it was built.
    for (const char* relative : {"assets", PATHKEEP_INSTALLED_ASSETS, "../assets"}) {
        auto folder = (executable.parent_path() / relative).lexically_normal();
        if (std::filesystem::is_directory(folder, error)) return folder;
    }
    return {};
#endif
}

} // namespace Engine
