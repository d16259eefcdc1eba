// Composes the desktop icon from the game's own art and rasterises it with SDL_image, the rasteriser
// the game draws with, so the menu shows what the game shows and follows any change of its art.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int Canvas = 256;
constexpr int PngSizes[] = {64, 128, 256};

// A picture of the asset folder placed, aspect kept and centred, in a box of the 256-unit canvas.
struct Layer {
    const char* asset;
    double x, y, width, height;
};

// The meadow with its road, a goblin walking it and the archer tower that guards it.
constexpr Layer Layers[] = {
    {"Art/pathkeep-icon.svg", 0, 0, 256, 256},
    {"Art/Enemies/goblin.svg", 28, 118, 84, 84},
    {"Art/Towers/Archer3.svg", 124, 52, 100, 160},
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const auto start = tag.find(key);
    if (start == std::string::npos) return {};
    const auto end = tag.find('"', start + key.size());
    return tag.substr(start + key.size(), end - start - key.size());
}

// The picture's drawing, moved and scaled from its own view box into the layer's box.
std::string Placed(const std::filesystem::path& assetDir, const Layer& layer) {
    const std::string svg = Read(assetDir / layer.asset);
    const auto open = svg.find("<svg");
    const auto openEnd = svg.find('>', open);
    const auto close = svg.rfind("</svg>");
    if (open == std::string::npos || openEnd == std::string::npos || close == std::string::npos ||
        close < openEnd)
        throw std::runtime_error(std::string(layer.asset) + ": not an SVG picture");
    const std::string tag = svg.substr(open, openEnd - open);
    double minX = 0, minY = 0, width = 0, height = 0;
    std::istringstream(Attribute(tag, "viewBox")) >> minX >> minY >> width >> height;
    if (!(width > 0 && height > 0))
        throw std::runtime_error(std::string(layer.asset) + ": no view box to place it by");
    const double scale = std::min(layer.width / width, layer.height / height);
    const double x = layer.x + (layer.width - width * scale) / 2 - minX * scale;
    const double y = layer.y + (layer.height - height * scale) / 2 - minY * scale;
    std::ostringstream group;
    group << "<g transform=\"translate(" << x << " " << y << ") scale(" << scale << ")\">"
          << svg.substr(openEnd + 1, close - openEnd - 1) << "</g>\n";
    return group.str();
}

void WritePng(const std::string& svg, int size, const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) throw std::runtime_error("cannot rasterise the icon: " + std::string(SDL_GetError()));
    // The rasteriser may round up to one row or column more than asked; the icon is exactly its size.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, std::min(surface->w, size),
                                                            std::min(surface->h, size), 32, surface->pitch,
                                                            surface->format->format);
    const bool saved = exact && IMG_SavePNG(exact, file.c_str()) == 0;
    SDL_FreeSurface(exact);
    SDL_FreeSurface(surface);
    if (!saved) throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon ASSET_DIR OUT_DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path assetDir = argv[1], outDir = argv[2];
        std::ostringstream svg;
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Canvas << "\" height=\"" << Canvas
            << "\" viewBox=\"0 0 " << Canvas << " " << Canvas << "\">\n";
        for (const Layer& layer : Layers)
            svg << Placed(assetDir, layer);
        svg << "</svg>\n";
        std::filesystem::create_directories(outDir);
        std::ofstream(outDir / "icon.svg", std::ios::binary) << svg.str();
        IMG_Init(IMG_INIT_PNG);
        for (int size : PngSizes)
            WritePng(svg.str(), size, outDir / ("icon-" + std::to_string(size) + ".png"));
        IMG_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
