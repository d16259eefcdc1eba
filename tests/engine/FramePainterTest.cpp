#include "FramePainter.h"
#include "TempFolder.h"

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

// A software renderer over a 320x180 picture, as headless runs draw, with a world and its camera.
// A colour ramp across (red to blue), green fading out downwards.
const char* const RampSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="16">
  <defs><linearGradient id="x"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
  <linearGradient id="y" x2="0" y2="1"><stop offset="0" stop-color="#0f0"/>
  <stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient></defs>
  <rect width="64" height="16" fill="url(#x)"/><rect width="64" height="16" fill="url(#y)"/></svg>)svg";

// How far apart two pixels are: the most any channel differs by, of 255.
int ChannelsApart(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return most;
}

class FramePainterTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(renderer, nullptr);
        Screen::SetSize(320, 180);
    }
    void TearDown() override {
        Screen::SetSize(1280, 720);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static void AddCamera() {
        GameObject* eye = GameObject::Create("camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }
    // The picture drawn so far, row by row.
    std::vector<uint32_t> Pixels() const {
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> pixels(320 * 180);
        for (int y = 0; y < 180; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          y * surface->pitch),
                        320, &pixels[static_cast<size_t>(y * 320)]);
        return pixels;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
};

// A still screen is drawn once: each later frame draws only when something on it changed.
TEST_F(FramePainterTest, AFrameIsDrawnOnlyWhenItDiffersFromTheLastOneDrawn) {
    Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR); // the font
    {
        World world;
        FramePainter painter(renderer);
        AddCamera();
        GameObject* block = GameObject::Create("block");
        auto* sprite = block->AddComponent<SpriteRenderer>(Sprite(), Vector2{2, 2});
        GameObject* label = GameObject::Create("label");
        label->AddComponent<Canvas>();
        label->AddComponent<RectTransform>(Vector2{400, 80});
        auto* text = label->AddComponent<Text>("100", 40);
        world.Tick();

        EXPECT_TRUE(painter.Paint(world, false)) << "the first frame";
        EXPECT_FALSE(painter.Paint(world, false)) << "nothing changed";
        EXPECT_TRUE(painter.Paint(world, true)) << "asked to draw anyway";
        block->GetTransform().SetPosition({0.5f, 0});
        EXPECT_TRUE(painter.Paint(world, false)) << "a sprite moved";
        EXPECT_FALSE(painter.Paint(world, false));
        sprite->SetColor(Color(1, 1, 1, 0.5f));
        EXPECT_TRUE(painter.Paint(world, false)) << "a sprite faded";
        text->SetText("90");
        EXPECT_TRUE(painter.Paint(world, false)) << "a text changed";
        EXPECT_FALSE(painter.Paint(world, false));
        label->SetActive(false);
        EXPECT_TRUE(painter.Paint(world, false)) << "a text was hidden";
        Screen::SetSize(640, 360);
        EXPECT_TRUE(painter.Paint(world, false)) << "the screen was resized";
        EXPECT_FALSE(painter.Paint(world, false));
    }
}

// Opaque art is copied rather than blended, the ground mirrored from a cached copy: drawn faded, stretched
// or mirrored, a solid picture still covers or shows through as a blended one would, and a see-through
// picture still shows the ground at its holes.
TEST_F(FramePainterTest, SolidArtCoversAndFadesLikeBlendedArt) {
    TempFolder folder;
    folder.Write("solid.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                              R"(<rect width="8" height="8" fill="#ff0000"/></svg>)");
    folder.Write("hole.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                             R"(<circle cx="4" cy="4" r="3" fill="#ff0000"/></svg>)");
    Assets::SetRoot(folder.Path());
    const auto redAt = [&](int x, int y) {
        SDL_RenderFlush(renderer);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<int>((reinterpret_cast<const uint32_t*>(row)[x] >> 16) & 0xff);
    };
    struct Case {
        const char* art;
        float alpha, scaleX;
        int centreLow, centreHigh, cornerHigh; // the red of the screen's centre and of the picture's corner
    } cases[] = {
        {"solid.svg", 1, 1, 255, 255, 255},    {"solid.svg", 1, -1.3f, 255, 255, 255},
        {"solid.svg", 0.5f, 1, 120, 150, 150}, {"solid.svg", 0.5f, -1.3f, 120, 150, 150},
        {"hole.svg", 1, 1, 255, 255, 40},      {"hole.svg", 1, -1.3f, 255, 255, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.art) + " alpha " + std::to_string(c.alpha) + " scale " +
                     std::to_string(c.scaleX));
        World world;
        FramePainter painter(renderer);
        AddCamera();
        GameObject* block = GameObject::Create("block");
        auto* sprite = block->AddComponent<SpriteRenderer>(Sprite(c.art), Vector2{4, 4});
        sprite->SetColor(Color(1, 1, 1, c.alpha));
        block->GetTransform().SetLocalScale({c.scaleX, 1, 1});
        world.Tick();
        for (int frame = 0; frame < 2; ++frame) { // the second from the cached copies
            ASSERT_TRUE(painter.Paint(world, true));
            EXPECT_GE(redAt(160, 90), c.centreLow);
            EXPECT_LE(redAt(160, 90), c.centreHigh);
            int left = 160;
            while (left > 0 && redAt(left - 1, 90) > 40)
                --left;
            EXPECT_LT(left, 160 - 20) << "the picture is drawn wide";
            const int top = [&] {
                int y = 90;
                while (y > 0 && redAt(160, y - 1) > 40)
                    --y;
                return y;
            }();
            EXPECT_LE(redAt(left + 1, top + 1), c.cornerHigh) << "the picture's corner";
        }
    }
}

// A big picture mostly off the screen is drawn from the part of it that shows: that part looks as it does
// when the whole picture is on the screen, mirrored or not, at either edge.
TEST_F(FramePainterTest, APictureMostlyOffTheScreenShowsItsRightPart) {
    TempFolder folder;
    folder.Write("ramp.svg", RampSvg);
    Assets::SetRoot(folder.Path());
    // 320x180 pixels show 19.2x10.8 units: 12 units across are 200 pixels, 6 units up 100.
    const auto paint = [&](Vector3 at, Vector3 scale) {
        World world;
        FramePainter painter(renderer);
        AddCamera();
        GameObject* ramp = GameObject::Create("ramp");
        ramp->AddComponent<SpriteRenderer>(Sprite("ramp.svg"), Vector2{16, 7.2f}); // 267x120
        ramp->GetTransform().SetPosition(at);
        ramp->GetTransform().SetLocalScale(scale);
        world.Tick();
        EXPECT_TRUE(painter.Paint(world, true));
        return Pixels();
    };
    struct Case {
        const char* name;
        Vector3 scale, moved; // the picture's scale and where it goes, from the middle of the screen
        int dx, dy;           // the same in pixels
    } cases[] = {
        {"off the left", {1, 1, 1}, {-12, 0, 0}, -200, 0},
        {"mirrored off the left", {-1, 1, 1}, {-12, 0, 0}, -200, 0},
        {"mirrored off the right", {-1, 1, 1}, {12, 0, 0}, 200, 0},
        {"off the top", {1, 1, 1}, {0, 6, 0}, 0, -100},
        {"upside down off the top", {1, -1, 1}, {0, 6, 0}, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> whole = paint({0, 0, 0}, c.scale), cut = paint(c.moved, c.scale);
        int compared = 0, worst = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) {
                const int fromX = x - c.dx, fromY = y - c.dy;
                // Inside the picture, a pixel away from its edges, whose edge pixels are only partly covered.
                if (fromX < 28 || fromX > 291 || fromY < 32 || fromY > 147) continue;
                worst = std::max(worst, ChannelsApart(cut[static_cast<size_t>(y * 320 + x)],
                                                      whole[static_cast<size_t>(fromY * 320 + fromX)]));
                ++compared;
            }
        EXPECT_GT(compared, 200) << "a part of the picture shows";
        EXPECT_LE(worst, 16) << "of 255, in any channel";
    }
}

// A large turned picture drawn alike on two frames is drawn from a copy from the second on: it looks as
// it did drawn as triangles, solid or see-through, and still so once it moves or turns again.
TEST_F(FramePainterTest, ATurnedPictureDrawnFromItsCopyLooksAsItsTriangles) {
    TempFolder folder;
    folder.Write("ramp.svg", RampSvg);
    Assets::SetRoot(folder.Path());
    const auto apart = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            most = std::max(most, ChannelsApart(a[i], b[i]));
        return most;
    };
    for (const float alpha : {1.0f, 0.6f}) {
        SCOPED_TRACE("alpha " + std::to_string(alpha));
        World world;
        FramePainter painter(renderer);
        AddCamera();
        GameObject* under = GameObject::Create("under"); // something to be blended over
        under->AddComponent<SpriteRenderer>(Sprite("ramp.svg"), Vector2{19.2f, 10.8f})
            ->SetColor({1, 1, 1, 0.5f});
        GameObject* strip = GameObject::Create("strip");
        strip->AddComponent<SpriteRenderer>(Sprite("ramp.svg"), Vector2{9, 3})->SetColor({1, 1, 1, alpha});
        strip->GetTransform().SetPosition({0.37f, -0.21f, 0});
        strip->GetTransform().SetRotation(33);
        world.Tick();
        ASSERT_TRUE(painter.Paint(world, true));
        const std::vector<uint32_t> asTriangles = Pixels();
        for (int frame = 0; frame < 2; ++frame) { // the copy is made, then drawn again
            ASSERT_TRUE(painter.Paint(world, true));
            EXPECT_LE(apart(Pixels(), asTriangles), 2) << "frame " << frame + 2 << ", of 255 in any channel";
        }
        strip->GetTransform().SetRotation(-21);
        strip->GetTransform().SetPosition({-1.13f, 0.4f, 0});
        world.Tick();
        ASSERT_TRUE(painter.Paint(world, true));
        const std::vector<uint32_t> turnedAgain = Pixels();
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(painter.Paint(world, true));
            EXPECT_LE(apart(Pixels(), turnedAgain), 2) << "turned again, frame " << frame + 2;
        }
        EXPECT_GT(apart(turnedAgain, asTriangles), 64) << "the turned picture shows";
    }
}

// The first frame with all its art after frames that missed some is left to the next one when it had to
// copy a good part of the screen first; the next one draws. A picture that grows on every frame after that
// is drawn on every frame.
TEST_F(FramePainterTest, TheFirstFrameWithItsArtIsLeftToTheNextWhenItCopiedMuchOfTheScreen) {
    TempFolder folder;
    folder.Write("field.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="36">
  <rect width="64" height="36" fill="#3a6"/><circle cx="32" cy="18" r="12" fill="#fc4"/></svg>)svg");
    Assets::SetRoot(folder.Path());
    World world;
    FramePainter painter(renderer);
    AddCamera();
    GameObject* field = GameObject::Create("field");
    field->AddComponent<SpriteRenderer>(Sprite("field.svg"), Vector2{19.2f, 10.8f}); // the whole screen
    world.Tick();
    std::vector<bool> left; // of each frame not drawn until one is
    for (int attempt = 0; attempt < 400 && !painter.Paint(world, true, false); ++attempt) {
        left.push_back(painter.LeftToNextFrame());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(left.size(), 2u) << "the art is made on the worker, then the frame is left";
    EXPECT_TRUE(left.back()) << "the last frame not drawn made the copies";
    EXPECT_EQ(std::count(left.begin(), left.end(), true), 1) << "the others waited for the art";
    EXPECT_FALSE(painter.LeftToNextFrame());
    for (int frame = 0; frame < 5; ++frame) {
        field->GetTransform().SetLocalScale({1.1f + 0.1f * static_cast<float>(frame), 1, 1});
        world.Tick();
        EXPECT_TRUE(painter.Paint(world, true, false)) << "growing, frame " << frame;
    }
}

// Over a software renderer's picture the painter blends plain see-through colour itself, much faster than
// SDL: the pixels, edges at fractions of a pixel included, stay those of SDL's own triangles.
TEST_F(FramePainterTest, PlainColourBlendedByThePainterGivesSdlsPixels) {
    const auto draw = [&](SDL_Surface* drawnInto) {
        World world;
        FramePainter painter(renderer, drawnInto);
        AddCamera();
        const Color colours[] = {
            {0.9f, 0.2f, 0.1f, 0.6f}, {0.1f, 0.7f, 0.3f, 0.25f}, {0, 0, 0, 1}, {1, 1, 1, 0.01f}};
        for (int i = 0; i < 12; ++i) {
            GameObject* block = GameObject::Create("block");
            auto* sprite =
                block->AddComponent<SpriteRenderer>(Sprite(), Vector2{1.3f + 0.17f * i, 0.9f + 0.11f * i});
            sprite->SetColor(colours[i % 4]);
            block->GetTransform().SetPosition({-3.1f + 0.53f * i, -1.7f + 0.29f * i});
        }
        world.Tick();
        EXPECT_TRUE(painter.Paint(world, true));
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        return std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(surface->pitch) * surface->h);
    };
    const std::vector<uint8_t> bySdl = draw(nullptr), byPainter = draw(surface);
    EXPECT_TRUE(bySdl == byPainter);
    EXPECT_NE(std::count(bySdl.begin(), bySdl.end(), bySdl[0]), static_cast<long>(bySdl.size()))
        << "something was drawn";
}

} // namespace
