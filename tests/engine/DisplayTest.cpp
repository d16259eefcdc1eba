#include "TempFolder.h"

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Rgb {
    int r, g, b;
};

// The pixels of a PNG, read back through SDL_image; rows from the top as in the file.
class Picture final {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Ok() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    // The pixel at x from the left and y from the bottom, as the engine counts.
    Rgb At(int x, int y) const {
        auto* row = static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
        Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(actual.r, expected.r, 24);
    EXPECT_NEAR(actual.g, expected.g, 24);
    EXPECT_NEAR(actual.b, expected.b, 24);
}

GameObject* Block(const char* name, Vector3 at, Vector2 size, Color color, int order, std::string art = "") {
    GameObject* g = GameObject::Create(name);
    g->GetTransform().SetPosition(at);
    auto* sprite = g->AddComponent<SpriteRenderer>(Sprite(std::move(art)), size);
    sprite->SetColor(color);
    sprite->SetSortingOrder(order);
    return g;
}

// A 320x180 offscreen frame (32 pixels per world unit): the left half red, with a vector
// gradient sprite on it; the top right quadrant covered twice; a quarter-filled radial image in
// the bottom right corner of the screen canvas.
TEST(DisplayTest, HeadlessScreenshotShowsSortedSpritesVectorArtAndFills) {
    TempFolder folder;
    folder.Write("Art/gradient.svg",
                 R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">
    <stop offset="0%" stop-color="#00ff00"/><stop offset="100%" stop-color="#0000ff"/>
  </linearGradient></defs>
  <rect width="40" height="20" fill="url(#g)"/>
</svg>)svg");
    Assets::SetRoot(folder.Path());
    World world;
    Display display(world, {true, 320, 180, "test"});
    ASSERT_EQ(Screen::Width(), 320);

    GameObject* eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    Block("left", {-4.8f, 0}, {9.6f, 10.8f}, Color(1, 0, 0), 0);
    Block("gradient", {-4.8f, 0}, {4, 2}, Color::White(), 2, "Art/gradient.svg");
    // Made first but sorted above: sorting order beats hierarchy order.
    Block("green", {4.8f, 2.7f}, {9.6f, 5.4f}, Color(0, 1, 0), 1);
    Block("blue", {4.8f, 2.7f}, {9.6f, 5.4f}, Color(0, 0, 1), 0);

    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* dial = GameObject::Create("dial", &canvas->GetTransform());
    auto* rect = dial->AddComponent<RectTransform>(Vector2{960, 540}, Vector2{1, 0});
    rect->SetPivot({1, 0});
    auto* image = dial->AddComponent<Image>(Color::White());
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(0.25f);
    world.Tick();

    display.SaveScreenshot(folder.Path() / "a.png");
    display.SaveScreenshot(folder.Path() / "b.png");
    Picture shot(folder.Path() / "a.png");
    ASSERT_TRUE(shot.Ok()) << IMG_GetError();
    ASSERT_EQ(shot.Width(), 320);
    ASSERT_EQ(shot.Height(), 180);
    const Rgb background = {0x1d, 0x23, 0x2b};
    ExpectNear(shot.At(10, 170), {255, 0, 0}, "left half");
    ExpectNear(shot.At(52, 90), {0, 240, 15}, "gradient start");
    ExpectNear(shot.At(108, 90), {0, 15, 240}, "gradient end");
    ExpectNear(shot.At(240, 140), {0, 255, 0}, "top right: higher sorting order");
    ExpectNear(shot.At(280, 70), {255, 255, 255}, "dial: filled quarter, clockwise from the top");
    ExpectNear(shot.At(200, 70), background, "dial: top left quarter empty");
    ExpectNear(shot.At(280, 20), background, "dial: bottom right quarter empty");

    EXPECT_EQ(TempFolder::Read(folder.Path() / "a.png"), TempFolder::Read(folder.Path() / "b.png"))
        << "the same frame must give the same file";
}

// A landscape-sized picture, mostly off the left of the screen: its right edge and the stripe along it
// must land where the sprite ends, in its top and bottom halves alike.
TEST(DisplayTest, AWidePictureHalfOffScreenKeepsItsRightEdgeInPlace) {
    TempFolder folder;
    folder.Write(
        "Art/land.svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">
  <rect width="1920" height="1080" fill="#00ff00"/>
  <rect x="1800" width="120" height="1080" fill="#ffff00"/>
</svg>)svg");
    Assets::SetRoot(folder.Path());
    World world;
    Display display(world, {true, 1280, 720, "test"});
    GameObject* eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    // From x -18.62 to 0.62: the yellow stripe covers screen columns 601 to 681.
    Block("land", {-9.0f, 0}, {19.24f, 10.8f}, Color::White(), 0, "Art/land.svg");
    world.Tick();

    display.SaveScreenshot(folder.Path() / "land.png");
    Picture shot(folder.Path() / "land.png");
    ASSERT_TRUE(shot.Ok()) << IMG_GetError();
    for (int y : {60, 360, 660}) {
        SCOPED_TRACE(y);
        ExpectNear(shot.At(100, y), {0, 255, 0}, "the picture's body");
        ExpectNear(shot.At(560, y), {0, 255, 0}, "just before the stripe");
        ExpectNear(shot.At(650, y), {255, 255, 0}, "the stripe along the right edge");
        ExpectNear(shot.At(700, y), {0x1d, 0x23, 0x2b}, "past the picture");
    }
    // As tall as the view: no row of the background shows above or below it.
    ExpectNear(shot.At(100, 0), {0, 255, 0}, "the bottom row");
    ExpectNear(shot.At(100, 719), {0, 255, 0}, "the top row");
}

// Drawn by two sprites of different sizes for several frames, a broken picture is read and reported once.
TEST(DisplayTest, ABrokenPictureIsReportedOnce) {
    TempFolder folder;
    folder.Write("Art/broken.svg", "<svg not really");
    Assets::SetRoot(folder.Path());
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    {
        World world;
        Display display(world, {true, 320, 180, "test"});
        display.SetDrawing(true);
        GameObject* eye = GameObject::Create("camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        Block("small", {-3, 0}, {1, 1}, Color::White(), 0, "Art/broken.svg");
        GameObject* growing = Block("large", {3, 0}, {2, 2}, Color::White(), 0, "Art/broken.svg");
        for (int frame = 0; frame < 5; ++frame) {
            growing->GetTransform().SetLocalScale(
                {1.0f + static_cast<float>(frame), 1.0f + static_cast<float>(frame), 1});
            world.Tick();
        }
    }
    Log::SetSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Art/broken.svg"), std::string::npos) << warnings[0];
}

} // namespace

// A world canvas draws among the sprites by its sorting order, after the sprites of its own order: a
// panel under the figures over it, a label over the figure it names.
TEST(DisplayTest, AWorldCanvasDrawsAmongTheSpritesByItsSortingOrder) {
    World world;
    Display display(world, {true, 320, 180, "test"});
    GameObject* eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    Block("figure", {0, 0}, {2, 2}, Color(1, 0, 0), 10);
    GameObject* panel = GameObject::Create("panel");
    auto* canvas = panel->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    panel->AddComponent<RectTransform>(Vector2{400, 400});
    panel->AddComponent<Image>(Color(0, 0, 1));
    TempFolder folder;
    for (auto [order, expected] : {std::pair{5, Rgb{255, 0, 0}}, std::pair{10, Rgb{0, 0, 255}}}) {
        canvas->SetSortingOrder(order);
        world.Tick();
        display.SaveScreenshot(folder.Path() / "order.png");
        Picture shot(folder.Path() / "order.png");
        ASSERT_TRUE(shot.Ok()) << IMG_GetError();
        ExpectNear(shot.At(160, 90), expected, order == 5 ? "the figure over the panel" : "the panel last");
        ExpectNear(shot.At(160 + 25, 90), {0, 0, 255}, "the panel beside the figure");
    }
}
