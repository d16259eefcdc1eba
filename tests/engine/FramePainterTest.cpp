#include "FramePainter.h"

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

using namespace Engine;

namespace {

// A still screen is drawn once: each later frame draws only when something on it changed.
TEST(FramePainterTest, AFrameIsDrawnOnlyWhenItDiffersFromTheLastOneDrawn) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    Screen::SetSize(320, 180);
    Assets::SetRoot(PATHKEEP_TEST_ASSET_DIR); // the font
    {
        World world;
        FramePainter painter(renderer);
        GameObject* eye = GameObject::Create("camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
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
    Screen::SetSize(1280, 720);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
