#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

/// Textures of the game's art, made for one renderer. Vector art (SVG) is rasterised at the pixel
/// size asked for, rounded up to steps of about a fifth so a growing sprite does not rasterise
/// every frame; each (file, size) is made once. Bitmaps (PNG) load once at their own size.
///
/// Asked without waiting, a picture not made yet is rasterised on a worker thread while the frames go
/// on: meanwhile the nearest size made of the same file stands in, or, when there is none, nothing is
/// drawn and the frame counts as incomplete; such pictures are made before new sizes of others. Asked
/// with waiting (screenshots, headless runs), it is made
/// at once, so the same state always gives the same pixels.
class ArtCache final {
public:
    explicit ArtCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    /// A number for an asset path, the same for the whole process: drawing components keep it, so
    /// finding their texture compares numbers, not names.
    static int32_t Intern(const std::string& assetPath);
    /// The texture of the interned asset for drawing about `width`×`height` pixels, or nullptr when
    /// the asset cannot be read (logged once per file) or, not waiting, while none of it is made yet;
    /// `exact` says whether it is made for that size (not a stand-in).
    SDL_Texture* Get(int32_t asset, float width, float height, bool wait, bool* exact = nullptr);
    /// Turns the pictures the worker has finished into textures (on the drawing thread).
    void TakeFinished();
    /// Whether a picture asked for without waiting had nothing to stand in for it since the last call;
    /// clears the mark.
    bool TakeIncomplete();
    /// The pixel size a vector picture drawn `pixels` wide is rasterised at.
    static int RasterSize(float pixels);

private:
    struct Sized {
        int width, height;
        SDL_Texture* texture;
    };
    // The sizes made of one asset and those the worker is making; `failed` once it could not be read.
    struct Asset {
        std::vector<Sized> sizes;
        std::vector<std::pair<int, int>> making;
        bool failed = false;
    };
    // A picture read from its file, fitted to the size asked for; or why it could not be.
    struct Raster {
        int32_t asset = 0;
        int width = 0, height = 0;
        SDL_Surface* surface = nullptr;
        SDL_Surface* fitted = nullptr; // a view of `surface`, or `surface` itself
        bool opaque = false;           // every pixel of `fitted` fully covers what lies below
        std::string error;
    };

    static Raster Rasterise(const std::string& file, int width, int height);
    // The first pixel, row by row, of the top left width x height of the surface that does not fully cover
    // what lies below; {-1, -1} when there is none.
    struct Pixel {
        int x, y;
    };
    static Pixel FirstSeeThrough(const SDL_Surface& surface, int width, int height);
    // Makes the texture of a raster and records it (or the failure); frees the raster.
    SDL_Texture* Keep(Raster& raster);
    void Work();

    SDL_Renderer* renderer_;
    std::vector<Asset> assets_; // by interned number
    bool incomplete_ = false;

    // The worker's queue: files to rasterise in, rasters out.
    struct Job {
        int32_t asset;
        int width, height;
        std::string file;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Raster> finished_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Engine
