/*
 * Pairs an SDL surface with a software renderer drawing into it, and sets the screen size to
 * match.
 */
#include "headless/OffscreenTarget.h"

#include "engine/Display.h"
#include "engine/Screen.h"

#include <SDL.h>

#include <string>

namespace Engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // Copied before the cleanup call can change SDL's error; the destructor won't run after a
        // throw, so the surface is freed here.
        std::string why = SDL_GetError();
        SDL_FreeSurface(surface_);
        throw DisplayError("cannot create the offscreen picture: " + why);
    }
    Screen::SetSize(width, height);
}

OffscreenTarget::~OffscreenTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

} // namespace Engine
