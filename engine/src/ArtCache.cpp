#include "ArtCache.h"

#include "engine/Assets.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PATHKEEP_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PATHKEEP_LEAK_CHECKED 1
#endif
#ifdef PATHKEEP_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine {
namespace {
constexpr int MaxRaster = 4096;

// SDL_image 2.6 keeps 16 bytes of every SVG it fails to parse. That is its leak, not ours, and it happens
// once per broken file a run, so the leak checker lets go of what the parse allocates.
class ParserAllocations final {
public:
    ParserAllocations() {
#ifdef PATHKEEP_LEAK_CHECKED
        __lsan_disable();
#endif
    }
    ~ParserAllocations() {
#ifdef PATHKEEP_LEAK_CHECKED
        __lsan_enable();
#endif
    }
    ParserAllocations(const ParserAllocations&) = delete;
    ParserAllocations& operator=(const ParserAllocations&) = delete;
};

bool IsVector(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}
} // namespace

ArtCache::~ArtCache() {
    for (auto& [key, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

int ArtCache::RasterSize(float pixels) {
    if (!(pixels > 1)) return 1;
    double steps = std::ceil(std::log2(static_cast<double>(pixels)) * 4 - 1e-9);
    return std::min(MaxRaster, static_cast<int>(std::lround(std::exp2(steps / 4))));
}

SDL_Texture* ArtCache::Get(const std::string& assetPath, float width, float height) {
    bool vector = IsVector(assetPath);
    int w = vector ? RasterSize(width) : 0;
    int h = vector ? RasterSize(height) : 0;
    auto key = std::make_tuple(assetPath, w, h);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Texture* texture = Load(assetPath, w, h);
    textures_.emplace(std::move(key), texture);
    return texture;
}

SDL_Texture* ArtCache::Load(const std::string& assetPath, int width, int height) {
    // A file that failed once is not read again at another size, nor logged again.
    for (const auto& [key, texture] : textures_)
        if (std::get<0>(key) == assetPath && !texture) return nullptr;
    std::string file;
    try {
        file = Assets::Resolve(assetPath).string();
    } catch (const std::exception& e) {
        Log::Warning(e.what());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* surface = nullptr;
    if (rw) {
        if (width > 0) {
            const ParserAllocations unchecked;
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
        } else {
            surface = IMG_Load_RW(rw, 0);
        }
        SDL_RWclose(rw);
    }
    if (!surface) {
        Log::Warning("cannot load art " + assetPath + ": " + SDL_GetError());
        return nullptr;
    }
    // The rasteriser keeps the picture's own aspect and rounds its size up, in float, so it may hand back
    // a row or column past the size asked for that is all but empty; stretched over a sprite it would show
    // as a seam along the edge.
    SDL_Surface* fitted = surface;
    if (width > 0 && (surface->w > width || surface->h > height))
        fitted = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, std::min(surface->w, width),
                                                    std::min(surface->h, height), 32, surface->pitch,
                                                    surface->format->format);
    SDL_Texture* texture = fitted ? SDL_CreateTextureFromSurface(renderer_, fitted) : nullptr;
    if (fitted != surface) SDL_FreeSurface(fitted);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

} // namespace Engine
