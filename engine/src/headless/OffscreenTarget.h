#pragma once

#include "RenderTarget.h"

namespace Engine {

/// An offscreen picture drawn by SDL's software renderer: no display, identical output run to run.
class OffscreenTarget final : public RenderTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* Renderer() const override { return renderer_; }
    bool PumpEvents() override { return true; }
    void Present() override {}
    bool HasWindow() const override { return false; }
    SDL_Surface* Surface() const override { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace Engine
