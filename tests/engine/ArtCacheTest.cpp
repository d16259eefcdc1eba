#include "ArtCache.h"
#include "TempFolder.h"

#include "engine/Assets.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Engine;

namespace {

// A software renderer over a small picture, as headless runs draw.
struct Canvas2D {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Canvas2D() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

int WidthOf(SDL_Texture* texture) {
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
}

// Asks without waiting until the worker has made the picture, for at most a few seconds.
SDL_Texture* MadeByTheWorker(ArtCache& cache, int32_t asset, float size) {
    for (int i = 0; i < 500; ++i) {
        cache.TakeFinished();
        bool exact = false;
        SDL_Texture* texture = cache.Get(asset, size, size, false, &exact);
        if (exact) return texture;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

TEST(ArtCacheTest, WithoutWaitingAPictureIsMadeOnTheWorkerWhileTheNearestSizeStandsIn) {
    TempFolder folder;
    folder.Write("Art/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <circle cx="5" cy="5" r="5" fill="#ff0000"/></svg>)");
    Assets::SetRoot(folder.Path());
    Canvas2D canvas;
    ArtCache cache(canvas.renderer);
    const int32_t dot = ArtCache::Intern("Art/dot.svg");
    EXPECT_EQ(ArtCache::Intern("Art/dot.svg"), dot) << "one number per path";

    bool exact = true;
    EXPECT_EQ(cache.Get(dot, 16, 16, false, &exact), nullptr) << "nothing to stand in yet";
    EXPECT_FALSE(exact);
    EXPECT_TRUE(cache.TakeIncomplete());
    EXPECT_FALSE(cache.TakeIncomplete()) << "the mark is cleared once read";

    SDL_Texture* small = MadeByTheWorker(cache, dot, 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(WidthOf(small), ArtCache::RasterSize(16));
    // A new size: the small one stands in, and the frame is not incomplete.
    cache.TakeIncomplete(); // the frames that had to wait for the small one
    EXPECT_EQ(cache.Get(dot, 40, 40, false, &exact), small);
    EXPECT_FALSE(exact);
    EXPECT_FALSE(cache.TakeIncomplete());
    SDL_Texture* large = MadeByTheWorker(cache, dot, 40);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(WidthOf(large), ArtCache::RasterSize(40));

    // Waiting makes it at once, and a size made while the worker also makes it is kept once.
    SDL_Texture* waited = cache.Get(dot, 100, 100, true, &exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(WidthOf(waited), ArtCache::RasterSize(100));
    EXPECT_EQ(cache.Get(dot, 100, 100, false, &exact), waited);
}

// Solid art is copied rather than blended. The rasteriser keeps a picture's shape and rounds its size up,
// so solid art of another shape than the size asked for may end in a partly covered column or row: that
// one is cut off and the picture stays solid. Art with a hole of its own is blended, whole.
TEST(ArtCacheTest, SolidArtStaysSolidWithoutTheColumnItsRoundingPartlyCovers) {
    TempFolder folder;
    const auto solid = [](const char* width, const char* height, const char* drawnWidth) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") + width + R"(" height=")" +
               height + R"("><rect width=")" + drawnWidth + R"(" height=")" + height +
               R"(" fill="#00f"/></svg>)";
    };
    folder.Write("Art/exact.svg", solid("32", "16", "32"));
    folder.Write("Art/narrow.svg", solid("30.5", "16", "30.5"));
    folder.Write("Art/short.svg", solid("32", "15.5", "32"));
    folder.Write("Art/notched.svg", solid("30.5", "16", "28"));
    Assets::SetRoot(folder.Path());
    Canvas2D canvas;
    ArtCache cache(canvas.renderer);
    struct Case {
        const char* art;
        int width, height;
        bool solid;
    } cases[] = {{"Art/exact.svg", 32, 16, true},
                 {"Art/narrow.svg", 30, 16, true},
                 {"Art/short.svg", 32, 15, true},
                 {"Art/notched.svg", 31, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art);
        SDL_Texture* texture = cache.Get(ArtCache::Intern(c.art), 32, 16, true);
        ASSERT_NE(texture, nullptr);
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(texture, &mode);
        EXPECT_EQ(mode, c.solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
}

TEST(ArtCacheTest, AFileThatCannotBeReadIsGivenUpOnceWhicheverWayItWasAskedFor) {
    TempFolder folder;
    folder.Write("Art/broken.svg", "not a picture");
    Assets::SetRoot(folder.Path());
    Canvas2D canvas;
    ArtCache cache(canvas.renderer);
    const int32_t broken = ArtCache::Intern("Art/broken.svg");
    EXPECT_EQ(MadeByTheWorker(cache, broken, 16), nullptr);
    EXPECT_EQ(cache.Get(broken, 30, 30, true), nullptr);
    const int32_t missing = ArtCache::Intern("Art/missing.svg");
    EXPECT_EQ(cache.Get(missing, 16, 16, false), nullptr);
    EXPECT_EQ(cache.Get(missing, 16, 16, true), nullptr);
}

} // namespace
