#include "ArtCache.h"

#include "engine/Assets.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <unordered_map>
#include <utility>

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

// Process-wide and never freed, so numbers kept by components stay valid for every painter.
struct Interned {
    std::unordered_map<std::string, int32_t> numbers;
    std::vector<std::string> paths;
};
Interned& interned = *new Interned;

} // namespace

ArtCache::~ArtCache() {
    if (worker_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_one();
        worker_.join();
    }
    for (Raster& raster : finished_) {
        if (raster.fitted != raster.surface) SDL_FreeSurface(raster.fitted);
        SDL_FreeSurface(raster.surface);
    }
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

SDL_Texture* ArtCache::Get(int32_t asset, float width, float height, bool wait, bool* exact) {
    bool scratch = true;
    bool& isExact = exact ? *exact : scratch;
    isExact = true;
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
    std::string file;
    try {
        file = Assets::Resolve(assetPath).string();
    } catch (const std::exception& e) {
        Log::Warning(e.what());
        entry.failed = true;
        return nullptr;
    }
    if (!wait && !worker_.joinable()) {
        try {
            worker_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            wait = true; // no threads here (a WebAssembly build without them): made at once
        }
    }
    if (wait) {
        Raster raster = Rasterise(file, w, h);
        raster.asset = asset;
        return Keep(raster);
    }
    // The nearest size made stands in until this one is.
    const Sized* nearest = nullptr;
    for (const Sized& sized : entry.sizes)
        if (!nearest || std::abs(sized.width - w) + std::abs(sized.height - h) <
                            std::abs(nearest->width - w) + std::abs(nearest->height - h))
            nearest = &sized;
    const std::pair<int, int> size{w, h};
    if (std::find(entry.making.begin(), entry.making.end(), size) == entry.making.end()) {
        entry.making.push_back(size);
        {
            // A picture with nothing to stand in for it holds its frame back, so it goes ahead of the new
            // sizes of pictures already shown (a growing sprite asks for one after another).
            const std::lock_guard lock(mutex_);
            Job job{asset, w, h, std::move(file)};
            if (nearest)
                jobs_.push_back(std::move(job));
            else
                jobs_.push_front(std::move(job));
        }
        wake_.notify_one();
    }
    if (!nearest) incomplete_ = true;
    isExact = false;
    return nearest ? nearest->texture : nullptr;
}

void ArtCache::TakeFinished() {
    std::vector<Raster> done;
    {
        const std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (Raster& raster : done) {
        Asset& entry = assets_[static_cast<size_t>(raster.asset)];
        std::erase(entry.making, std::pair{raster.width, raster.height});
        Keep(raster);
    }
}

bool ArtCache::TakeIncomplete() {
    const bool was = incomplete_;
    incomplete_ = false;
    return was;
}

void ArtCache::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Raster raster = Rasterise(job.file, job.width, job.height);
        raster.asset = job.asset;
        const std::lock_guard lock(mutex_);
        finished_.push_back(std::move(raster));
    }
}

// Reads no state of the cache, so the worker may run it.
ArtCache::Raster ArtCache::Rasterise(const std::string& file, int width, int height) {
    Raster raster;
    raster.width = width;
    raster.height = height;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) {
        if (width > 0) {
            const ParserAllocations unchecked; // on the thread that parses, the worker or the caller
            raster.surface = IMG_LoadSizedSVG_RW(rw, width, height);
        } else {
            raster.surface = IMG_Load_RW(rw, 0);
        }
        SDL_RWclose(rw);
    }
    if (!raster.surface) {
        raster.error = SDL_GetError();
        return raster;
    }
    // The rasteriser keeps the picture's own aspect and rounds its size up, in float, so it may hand back
    // a row or column past the size asked for that is all but empty; stretched over a sprite it would show
    // as a seam along the edge. For the same reason solid art may end in a partly covered column or row:
    // without it the picture stays opaque, and is copied rather than blended.
    SDL_Surface* surface = raster.surface;
    const bool vector = width > 0;
    int fittedWidth = vector ? std::min(surface->w, width) : surface->w;
    int fittedHeight = vector ? std::min(surface->h, height) : surface->h;
    const Pixel seeThrough = FirstSeeThrough(*surface, fittedWidth, fittedHeight);
    raster.opaque = seeThrough.x < 0;
    // Found first in the last column (rows are read in turn), or only in the last row: try without them.
    const bool lastColumn = seeThrough.x == fittedWidth - 1, lastRow = seeThrough.y == fittedHeight - 1;
    if (vector && !raster.opaque && (lastColumn || lastRow) && fittedWidth > 1 && fittedHeight > 1) {
        const int cutWidth = lastColumn ? 1 : 0;
        Pixel rest = lastColumn ? FirstSeeThrough(*surface, fittedWidth - 1, fittedHeight) : seeThrough;
        int cutHeight = 0;
        if (rest.x >= 0 && rest.y == fittedHeight - 1) {
            cutHeight = 1;
            rest = FirstSeeThrough(*surface, fittedWidth - cutWidth, fittedHeight - 1);
        }
        if (rest.x < 0) {
            fittedWidth -= cutWidth;
            fittedHeight -= cutHeight;
            raster.opaque = true;
        }
    }
    raster.fitted = surface;
    if (fittedWidth != surface->w || fittedHeight != surface->h)
        raster.fitted = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, fittedWidth, fittedHeight, 32,
                                                           surface->pitch, surface->format->format);
    raster.opaque = raster.opaque && raster.fitted;
    // Opaque art is copied, not blended, and SDL's software renderer copies a picture several times
    // faster when it is already in the format frames are drawn in.
    if (raster.opaque && raster.fitted->format->format != SDL_PIXELFORMAT_ARGB8888)
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(raster.fitted, SDL_PIXELFORMAT_ARGB8888, 0)) {
            if (raster.fitted != raster.surface) SDL_FreeSurface(raster.fitted);
            SDL_FreeSurface(raster.surface);
            raster.surface = raster.fitted = converted;
        }
    return raster;
}

ArtCache::Pixel ArtCache::FirstSeeThrough(const SDL_Surface& surface, int width, int height) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4) return {0, 0};
    if (format.Amask == 0) return {-1, -1};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] & format.Amask) != format.Amask) return {x, y};
    }
    return {-1, -1};
}

SDL_Texture* ArtCache::Keep(Raster& raster) {
    Asset& entry = assets_[static_cast<size_t>(raster.asset)];
    SDL_Texture* texture = nullptr;
    bool made = false;
    for (const Sized& sized : entry.sizes)
        if (sized.width == raster.width && sized.height == raster.height) {
            texture = sized.texture; // made meanwhile, waiting
            made = true;
        }
    if (!made && raster.fitted) texture = SDL_CreateTextureFromSurface(renderer_, raster.fitted);
    if (raster.fitted && raster.fitted != raster.surface) SDL_FreeSurface(raster.fitted);
    SDL_FreeSurface(raster.surface);
    raster.surface = raster.fitted = nullptr;
    if (made) return texture;
    if (!texture) {
        Log::Warning("cannot load art " + interned.paths[static_cast<size_t>(raster.asset)] + ": " +
                     (raster.error.empty() ? SDL_GetError() : raster.error));
        entry.failed = true;
        return nullptr;
    }
    // The painter blends opaque art only where it is drawn see-through.
    SDL_SetTextureBlendMode(texture, raster.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.sizes.push_back({raster.width, raster.height, texture});
    return texture;
}

} // namespace Engine
