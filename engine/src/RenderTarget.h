#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

/// What frames are drawn into: a window (engine/src/sdl) or an offscreen picture (engine/src/headless).
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    /// The renderer to draw with.
    virtual SDL_Renderer* Renderer() const = 0;
    /// Handles device events (feeding input and the screen size); false once the window was closed.
    virtual bool PumpEvents() = 0;
    /// Shows the drawn frame.
    virtual void Present() = 0;
    /// Whether frames go to a window.
    virtual bool HasWindow() const = 0;
    /// The picture the renderer draws into, when it is one the painter may also write itself
    /// (SDL's software renderer over a picture of ours); nullptr otherwise.
    virtual SDL_Surface* Surface() const { return nullptr; }
    /// Whether what is shown was lost (a window uncovered) and must be drawn anew even if unchanged;
    /// clears the request.
    virtual bool TakeRedrawRequest() { return false; }
};

} // namespace Engine
