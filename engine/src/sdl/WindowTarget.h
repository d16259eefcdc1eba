#pragma once

#include "RenderTarget.h"

#include "engine/Math.h"

#include <string>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// A resizable SDL window with a vsynced renderer where the driver offers one. Its events feed
/// `Input`: the mouse's left button and the first finger are the primary pointer; keys go by their SDL names.
class WindowTarget final : public RenderTarget {
public:
    WindowTarget(int width, int height, const std::string& title);
    ~WindowTarget() override;
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    SDL_Renderer* Renderer() const override { return renderer_; }
    bool PumpEvents() override;
    void Present() override;
    bool HasWindow() const override { return true; }
    bool TakeRedrawRequest() override { return std::exchange(redraw_, false); }

private:
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closed_ = false;
    bool redraw_ = false;
    bool fullscreen_ = false;
    long long primaryFinger_ = -1; // the finger that drives the primary pointer, -1 when none
    Vector2 pixelsPerPoint_{1, 1}; // screen pixels per window point, more than 1 on high-DPI screens
};

} // namespace Engine
