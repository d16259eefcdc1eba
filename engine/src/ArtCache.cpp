#include "ArtCache.h"

#include "engine/Assets.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {
namespace {
constexpr int MaxRaster = 4096;

bool IsVector(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

// Process-wide and never freed, so numbers kept by components stay valid for every painter.
struct Interned {
    std::unordered_map<std::string, int32_t> numbers;
    std::vector<std::string> paths;
};
Interned& interned = *new Interned;

} // namespace

ArtCache::~ArtCache() {
    for (Asset& asset : assets_)
        for (Sized& sized : asset.sizes)
            if (sized.texture) SDL_DestroyTexture(sized.texture);
}

int32_t ArtCache::Intern(const std::string& assetPath) {
    if (auto found = interned.numbers.find(assetPath); found != interned.numbers.end()) return found->second;
    const auto number = static_cast<int32_t>(interned.paths.size());
    interned.paths.push_back(assetPath);
    interned.numbers.emplace(assetPath, number);
    return number;
}

int ArtCache::RasterSize(float pixels) {
    if (!(pixels > 1)) return 1;
    double steps = std::ceil(std::log2(static_cast<double>(pixels)) * 4 - 1e-9);
    return std::min(MaxRaster, static_cast<int>(std::lround(std::exp2(steps / 4))));
}

SDL_Texture* ArtCache::Get(int32_t asset, float width, float height) {
    const std::string& assetPath = interned.paths[static_cast<size_t>(asset)];
    if (assets_.size() <= static_cast<size_t>(asset)) assets_.resize(static_cast<size_t>(asset) + 1);
    Asset& entry = assets_[static_cast<size_t>(asset)];
    // A file that failed once is not read again at another size, nor logged again.
    if (entry.failed) return nullptr;
    bool vector = IsVector(assetPath);
    int w = vector ? RasterSize(width) : 0;
    int h = vector ? RasterSize(height) : 0;
    for (const Sized& sized : entry.sizes)
        if (sized.width == w && sized.height == h) return sized.texture;
    SDL_Texture* texture = Load(assetPath, w, h);
    if (!texture)
        entry.failed = true;
    else
        entry.sizes.push_back({w, h, texture});
    return texture;
}

SDL_Texture* ArtCache::Load(const std::string& assetPath, int width, int height) {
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
        surface = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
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
