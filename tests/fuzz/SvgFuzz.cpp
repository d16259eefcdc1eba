// Any bytes as a picture, drawn at a size taken from its first two bytes (so the game's own art serves as
// seeds): the art cache gives a texture or none, never crashes.
#include "FuzzSupport.h"

#include "ArtCache.h"

#include "engine/Assets.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("svg");
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) std::abort();
    if (size < 2) return 0;
    folder.Fresh("Art/fuzz.svg", data, size);
    Engine::Assets::SetRoot(folder.Path());
    static const int32_t asset = Engine::ArtCache::Intern("Art/fuzz.svg");
    Engine::ArtCache cache(renderer);
    cache.Get(asset, 1 + data[0], 1 + data[1], true);
    return 0;
}
