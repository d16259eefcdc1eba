#include "sdl/WindowTarget.h"

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Screen.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/Browser.h"
#endif

#include <string>

namespace Engine {

namespace {

// SDL falls back to its invisible drivers when no display answers; a window there would run
// unseen, so they count only when asked for by name (as tests do).
bool InvisibleDriverByDefault() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
}

} // namespace

WindowTarget::WindowTarget(int width, int height, const std::string& title) {
    // Touches come as finger events; the mouse events SDL makes up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const char* noDisplay = "no display to open a window on; run with --headless to play without one";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DisplayError(std::string(noDisplay) + " (" + SDL_GetError() + ")");
    if (InvisibleDriverByDefault()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError(noDisplay);
    }
    // High-DPI: frames have the screen's own pixels (a browser's device pixel ratio, a scaled desktop).
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without a GPU driver the software renderer still draws the same picture.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("cannot open a window (" + why + "); run with --headless to play without one");
    }
    Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    UpdateScreenSize();
}

WindowTarget::~WindowTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowTarget::PumpEvents() {
    if (Application::IsFullscreen() != fullscreen_) {
        fullscreen_ = Application::IsFullscreen();
#ifdef __EMSCRIPTEN__
        // The whole page goes: the canvas already fills it and follows its size.
        Browser::RequestFullscreen(fullscreen_);
#else
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
        UpdateScreenSize();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    return !closed_;
}

void WindowTarget::Present() { SDL_RenderPresent(renderer_); }

void WindowTarget::UpdateScreenSize() {
    int w = 0, h = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_GetWindowSize(window_, &windowW, &windowH);
    Screen::SetSize(w, h);
    if (windowW > 0 && windowH > 0)
        pixelsPerPoint_ = {static_cast<float>(w) / static_cast<float>(windowW),
                           static_cast<float>(h) / static_cast<float>(windowH)};
}

void WindowTarget::Handle(const SDL_Event& event) {
    // SDL gives the mouse in window points from the top left; the engine counts pixels from the bottom left.
    auto fromTop = [this](float x, float y) {
        return Vector2{x * pixelsPerPoint_.x, static_cast<float>(Screen::Height()) - y * pixelsPerPoint_.y};
    };
    auto fromFinger = [](const SDL_TouchFingerEvent& f) {
        return Vector2{f.x * static_cast<float>(Screen::Width()),
                       (1 - f.y) * static_cast<float>(Screen::Height())};
    };
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        // A resized canvas loses its picture (a browser clears it even at the same size), as does a
        // window shown again.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_SHOWN)
            redraw_ = true;
        // A hidden window is a browser's hidden tab, as well as a minimised one.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
            Application::SetFocused(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
            Application::SetFocused(true);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            Input::FeedPointerDown(fromTop(event.button.x, event.button.y));
        else
            Input::FeedPointerUp(fromTop(event.button.x, event.button.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key's repeats are not presses of their own.
        const std::string name = SDL_GetKeyName(event.key.keysym.sym);
        if (name.empty() || event.key.repeat) break;
        if (event.type == SDL_KEYDOWN)
            Input::FeedKeyDown(name);
        else
            Input::FeedKeyUp(name);
        break;
    }
    case SDL_MOUSEWHEEL: {
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::FeedScroll(
            {flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Input::FeedPointerMove(fromTop(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        Vector2 at = fromFinger(f);
        auto id = static_cast<int>(f.fingerId);
        TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        Input::SetTouchSupported(true);
        Input::FeedTouch(id, phase, at);
        if (event.type == SDL_FINGERDOWN && primaryFinger_ < 0) {
            primaryFinger_ = f.fingerId;
            Input::FeedPointerDown(at);
        } else if (f.fingerId == primaryFinger_) {
            if (event.type == SDL_FINGERUP) {
                primaryFinger_ = -1;
                Input::FeedPointerUp(at);
            } else {
                Input::FeedPointerMove(at);
            }
        }
        break;
    }
    default: break;
    }
}

} // namespace Engine
