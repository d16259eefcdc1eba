#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

/// Textures of the game's art, made for one renderer. Vector art (SVG) is rasterised at the pixel
/// size asked for, rounded up to steps of about a fifth so a growing sprite does not rasterise
/// every frame; each (file, size) is made once. Bitmaps (PNG) load once at their own size.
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
    /// the asset cannot be read (logged once per file).
    SDL_Texture* Get(int32_t asset, float width, float height);
    /// The pixel size a vector picture drawn `pixels` wide is rasterised at.
    static int RasterSize(float pixels);

private:
    struct Sized {
        int width, height;
        SDL_Texture* texture;
    };
    // The sizes made of one asset; `failed` once it could not be read.
    struct Asset {
        std::vector<Sized> sizes;
        bool failed = false;
    };

    SDL_Texture* Load(const std::string& assetPath, int width, int height);

    SDL_Renderer* renderer_;
    std::vector<Asset> assets_; // by interned number
};

} // namespace Engine
