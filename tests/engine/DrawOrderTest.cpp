#include "DrawOrder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

struct Names final : DrawOrder::RendererSink {
    std::vector<std::string> met;
    void Found(Renderer& renderer) override { met.push_back(renderer.GetGameObject().GetName()); }
};

std::vector<std::string> NamesOf(const std::vector<Graphic*>& graphics) {
    std::vector<std::string> names;
    for (const Graphic* g : graphics)
        names.push_back(g->GetGameObject().GetName());
    return names;
}

GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
}

Image* AddImage(const char* name, GameObject* parent) {
    GameObject* g = Make(name, parent);
    g->AddComponent<RectTransform>();
    return g->AddComponent<Image>();
}

TEST(DrawOrderTest, RenderersAreMetInHierarchyOrderSkippingWhatIsNotShown) {
    World world;
    GameObject* a = Make("a");
    a->AddComponent<SpriteRenderer>();
    GameObject* hidden = Make("hidden", a);
    hidden->AddComponent<SpriteRenderer>();
    Make("under hidden", hidden)->AddComponent<SpriteRenderer>();
    hidden->SetActive(false);
    Make("b", a)->AddComponent<SpriteRenderer>()->SetEnabled(false);
    Make("c", a)->AddComponent<SpriteRenderer>();
    Make("d")->AddComponent<SpriteRenderer>();
    GameObject* kept = Make("kept");
    kept->AddComponent<SpriteRenderer>();
    world.DontDestroyOnLoad(*kept);
    Make("e")->AddComponent<SpriteRenderer>();

    Names names;
    DrawOrder order;
    order.Gather(world, &names);
    EXPECT_EQ(names.met, (std::vector<std::string>{"a", "c", "d", "e", "kept"}));
}

// World canvases, then screen canvases, each kind by sorting order with a tie kept in hierarchy order,
// each canvas with everything below it (another canvas below one draws as part of it).
TEST(DrawOrderTest, GraphicsGoByCanvasThenHierarchy) {
    World world;
    GameObject* screenHigh = Make("screenHigh");
    screenHigh->AddComponent<Canvas>()->SetSortingOrder(5);
    AddImage("on top", screenHigh);
    GameObject* worldA = Make("worldA");
    worldA->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    AddImage("a1", worldA);
    GameObject* nested = Make("nested", worldA);
    nested->AddComponent<Canvas>()->SetSortingOrder(100);
    AddImage("a2 nested", nested);
    AddImage("a3", worldA);
    GameObject* screenLow = Make("screenLow");
    screenLow->AddComponent<Canvas>();
    AddImage("low", screenLow);
    GameObject* holder = Make("holder");
    for (const char* label : {"b", "c"}) {
        GameObject* canvas = Make(label, holder);
        canvas->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
        AddImage((std::string(label) + "1").c_str(), canvas);
    }
    GameObject* screenTie = Make("screenTie");
    screenTie->AddComponent<Canvas>();
    AddImage("tie", screenTie);
    AddImage("loose", nullptr);
    GameObject* under = Make("under");
    auto* underCanvas = under->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    underCanvas->SetSortingOrder(-1);
    AddImage("u1", under);

    DrawOrder order;
    order.Gather(world);
    EXPECT_EQ(NamesOf(order.Graphics()),
              (std::vector<std::string>{"u1", "a1", "a2 nested", "a3", "b1", "c1", "low", "tie", "on top"}));
    std::vector<std::pair<int, size_t>> spans;
    for (const DrawOrder::CanvasRun& run : order.WorldCanvases()) {
        EXPECT_FALSE(run.screen);
        spans.push_back({run.sortingOrder, run.end - run.first});
    }
    EXPECT_EQ(spans, (std::vector<std::pair<int, size_t>>{{-1, 1}, {0, 3}, {0, 1}, {0, 1}}));
    EXPECT_EQ(order.WorldCanvases().back().end, 6u) << "the screen canvases' graphics follow";
}

TEST(DrawOrderTest, ATopCanvasThatIsOffShutsEverythingBelowIt) {
    World world;
    GameObject* top = Make("top");
    auto* canvas = top->AddComponent<Canvas>();
    GameObject* inner = Make("inner", top);
    inner->AddComponent<Canvas>();
    AddImage("inside", inner);
    Text* label = Make("label", top)->AddComponent<Text>("x");
    Image* off = AddImage("off", top);
    off->SetEnabled(false);

    DrawOrder order;
    order.Gather(world);
    EXPECT_EQ(NamesOf(order.Graphics()), (std::vector<std::string>{"inside", "label"}));
    canvas->SetEnabled(false);
    order.Gather(world);
    EXPECT_TRUE(order.Graphics().empty()) << "the inner canvas draws as part of the one that is off";
    canvas->SetEnabled(true);
    label->GetGameObject().SetActive(false);
    order.Gather(world);
    EXPECT_EQ(NamesOf(order.Graphics()), (std::vector<std::string>{"inside"}));
}

} // namespace
