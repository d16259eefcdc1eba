#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path ArtRoot = fs::path(PATHKEEP_TEST_ASSET_DIR) / "Art";
constexpr int RasterSize = 64;
const char* const Poses[] = {"", "_step", "_attack", "_die"};

using Raster = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture as the game rasterises it (SDL_image's own SVG reader), as RGBA bytes; empty when the
// reader refuses the file.
std::vector<Uint8> Rasterise(const fs::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return {};
    Raster loaded(IMG_LoadSizedSVG_RW(rw, RasterSize, RasterSize), SDL_FreeSurface);
    SDL_RWclose(rw);
    if (!loaded) return {};
    Raster rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return {};
    std::vector<Uint8> bytes;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        bytes.insert(bytes.end(), row, row + rgba->w * 4);
    }
    return bytes;
}

size_t VisiblePixels(const std::vector<Uint8>& rgba) {
    size_t count = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] > 0) ++count;
    return count;
}

// Pixels whose colour or cover differs by more than a rounding step.
size_t DifferingPixels(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    if (a.size() != b.size()) return a.size() / 4 + b.size() / 4;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(a[i + c] - b[i + c]) > 16) {
                ++count;
                break;
            }
    return count;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The reader skips what it cannot parse rather than failing, so a mistyped shape or a truncated file
// would show only as nothing on screen.
TEST(Art, EverySvgRasterisesToAVisiblePicture) {
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ArtRoot)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        ++files;
        const std::vector<Uint8> rgba = Rasterise(entry.path());
        if (rgba.empty()) {
            ADD_FAILURE() << entry.path() << ": " << SDL_GetError();
            continue;
        }
        EXPECT_GT(VisiblePixels(rgba), rgba.size() / 4 / 100) << entry.path() << " is all but blank";
    }
    EXPECT_GT(files, 0u) << "no art under " << ArtRoot;
}

// The enemy animator shows "<art>.svg" and "<art>_step.svg" in turn while walking, "<art>_attack.svg"
// while striking and "<art>_die.svg" when killed: each figure needs all four, and a pose copied from
// another would look frozen.
TEST(Art, EveryEnemyFigureHasFourDistinctPoses) {
    std::set<std::string> figures;
    for (const auto& entry : fs::directory_iterator(ArtRoot / "Enemies")) {
        std::string stem = entry.path().stem().string();
        for (const char* pose : Poses)
            if (*pose && EndsWith(stem, pose)) stem.resize(stem.size() - std::string(pose).size());
        figures.insert(stem);
    }
    ASSERT_FALSE(figures.empty());
    // A pose copied from another differs in a pixel or two; legs that swap or an arm that rises change
    // several percent of the box.
    const size_t minimumChange = RasterSize * RasterSize / 100;
    for (const std::string& figure : figures) {
        std::vector<std::vector<Uint8>> poses;
        for (const char* pose : Poses) {
            const fs::path file = ArtRoot / "Enemies" / (figure + pose + ".svg");
            ASSERT_TRUE(fs::exists(file)) << figure << " has no " << file.filename();
            poses.push_back(Rasterise(file));
        }
        for (size_t a = 0; a < poses.size(); ++a)
            for (size_t b = a + 1; b < poses.size(); ++b)
                EXPECT_GE(DifferingPixels(poses[a], poses[b]), minimumChange)
                    << figure << Poses[a] << " and " << figure << Poses[b] << " look alike";
    }
}

} // namespace
