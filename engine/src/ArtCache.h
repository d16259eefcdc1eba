#pragma once

#include <map>
#include <string>
#include <tuple>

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

    /// The texture of an asset for drawing about `width`×`height` pixels, or nullptr when the
    /// asset cannot be read (logged once per file).
    SDL_Texture* Get(const std::string& assetPath, float width, float height);
    /// The pixel size a vector picture drawn `pixels` wide is rasterised at.
    static int RasterSize(float pixels);

private:
    SDL_Texture* Load(const std::string& assetPath, int width, int height);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
};

} // namespace Engine
