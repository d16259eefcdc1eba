#include "engine/Display.h"

#include "FramePainter.h"
#include "headless/OffscreenTarget.h"
#include "sdl/WindowTarget.h"

#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <string>

namespace Engine {
namespace {

// Writes a 32-bit ARGB surface as a PNG; returns why it could not, or nothing. Compressed for speed: at
// SDL_image's level, writing the screenshot took a fifth of a short headless run.
std::string SavePng(SDL_Surface& shot, const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
    return IMG_SavePNG(&shot, file.string().c_str()) == 0 ? "" : SDL_GetError();
#else
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(shot.w);
    image.height = static_cast<png_uint_32>(shot.h);
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB; // ARGB8888's bytes
    image.flags = PNG_IMAGE_FLAG_FAST;
    const bool ok =
        png_image_write_to_file(&image, file.string().c_str(), 0, shot.pixels, shot.pitch, nullptr);
    std::string why = ok ? "" : std::string(image.message);
    png_image_free(&image);
    return why;
#endif
}

} // namespace

Display::Display(World& world, const Options& options) : world_(world) {
    if (options.headless)
        target_ = std::make_unique<OffscreenTarget>(options.width, options.height);
    else
        target_ = std::make_unique<WindowTarget>(options.width, options.height, options.title);
    painter_ = std::make_unique<FramePainter>(target_->Renderer(), target_->Surface());
    // Headless runs draw only for screenshots, so ticks stay as fast as the simulation.
    drawing_ = target_->HasWindow();
    world_.SetDrawHook([this] {
        if (drawing_) DrawFrame(true, target_->TakeRedrawRequest());
    });
}

Display::~Display() {
    world_.SetDrawHook({});
    if (screenSaverOff_) SDL_EnableScreenSaver();
    painter_.reset();
    target_.reset();
    IMG_Quit();
}

bool Display::HasWindow() const { return target_->HasWindow(); }

bool Display::PumpEvents() {
    if (target_->HasWindow() && Application::NeverSleep() != screenSaverOff_) {
        screenSaverOff_ = Application::NeverSleep();
        if (screenSaverOff_)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    return target_->PumpEvents();
}

// A window's frames do not wait for art: one that misses a picture not made yet is not shown, and the
// window keeps the last frame shown (the loading screen, when a scene comes in) until its art is made.
// A frame read back (a screenshot) waits, so the same state always gives the same pixels.
// The first frame shown waits, so a window never opens on an empty picture.
// A frame that is the same as the one on screen is neither drawn nor shown again, so a still screen
// costs the ticks alone; a redraw the window asked for holds until a frame is shown.
void Display::DrawFrame(bool present, bool force) {
    redraw_ = redraw_ || force;
    const bool drawn = painter_->Paint(world_, redraw_, !present || !shownFrame_);
    if (!present || !drawn) return;
    target_->Present();
    shownFrame_ = true;
    redraw_ = false;
}

void Display::SaveScreenshot(const std::filesystem::path& file) {
    // Drawn again and read before presenting: after a present the back buffer is undefined.
    DrawFrame(false, true);
    int w = Screen::Width(), h = Screen::Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string why;
    if (!shot || SDL_RenderReadPixels(target_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0)
        why = std::string("cannot read the frame: ") + SDL_GetError();
    else
        why = SavePng(*shot, file);
    const bool ok = why.empty();
    SDL_FreeSurface(shot);
    if (target_->HasWindow()) target_->Present();
    if (!ok) throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + why);
}

} // namespace Engine
