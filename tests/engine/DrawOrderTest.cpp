/*
 * Checks which renderers and canvas graphics DrawOrder gathers from a world, and in what order.
 * The early cases build small hierarchies and compare object names with a list written out by
 * hand. The last one keeps a single DrawOrder through a run of changes and compares it with a
 * plain recursive walk after each. Renderers are reported to a sink during Gather, while graphics
 * and canvas runs are read from the DrawOrder afterwards.
 */
#include "DrawOrder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// Appends on every call and never empties itself, so a test that gathers more than once has to
// clear the list in between.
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

// Without a parent the object becomes a root.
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
    // The renderer itself is enabled; it is left out only because the object above it is switched
    // off.
    Make("under hidden", hidden)->AddComponent<SpriteRenderer>();
    hidden->SetActive(false);
    // Here the object stays active and only its renderer is off, so its sibling "c" must still be
    // met.
    Make("b", a)->AddComponent<SpriteRenderer>()->SetEnabled(false);
    Make("c", a)->AddComponent<SpriteRenderer>();
    Make("d")->AddComponent<SpriteRenderer>();
    GameObject* kept = Make("kept");
    kept->AddComponent<SpriteRenderer>();
    // Objects kept across loads are met after the roots of the loaded scenes, so "kept" comes
    // after "e" although it was made earlier.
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
    // The 100 must have no effect: a canvas below another takes its place from the hierarchy, so
    // "a2 nested" stays between "a1" and "a3". It must not join the screen canvases either.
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
    // Has no canvas above it, so it is missing from the expected list.
    AddImage("loose", nullptr);
    GameObject* under = Make("under");
    auto* underCanvas = under->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    // Made last but drawn first, as -1 sorts before the world canvases at 0.
    underCanvas->SetSortingOrder(-1);
    AddImage("u1", under);

    DrawOrder order;
    order.Gather(world);
    EXPECT_EQ(NamesOf(order.Graphics()),
              (std::vector<std::string>{"u1", "a1", "a2 nested", "a3", "b1", "c1", "low", "tie", "on top"}));
    // Sorting order and number of graphics for each world canvas. A run goes from first up to but
    // not including end, so worldA with its nested canvas counts 3.
    std::vector<std::pair<int, size_t>> spans;
    for (const DrawOrder::CanvasRun& run : order.WorldCanvases()) {
        EXPECT_FALSE(run.screen);
        spans.push_back({run.sortingOrder, run.end - run.first});
    }
    EXPECT_EQ(spans, (std::vector<std::pair<int, size_t>>{{-1, 1}, {0, 3}, {0, 1}, {0, 1}}));
    // 1 + 3 + 1 + 1 = 6, the index at which "low" stands.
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
    // Only the component is switched off; the objects below stay active, so what hides them is the
    // canvas rule and not the hierarchy.
    canvas->SetEnabled(false);
    order.Gather(world);
    EXPECT_TRUE(order.Graphics().empty()) << "the inner canvas draws as part of the one that is off";
    canvas->SetEnabled(true);
    label->GetGameObject().SetActive(false);
    order.Gather(world);
    EXPECT_EQ(NamesOf(order.Graphics()), (std::vector<std::string>{"inside"}));
}

// What drawing should meet, found the slow way: every loaded object, active ones only, in hierarchy order.
void Walk(const GameObject& object, std::vector<std::string>& out) {
    // Leaves out the whole subtree, as nothing below an inactive object is active in the
    // hierarchy.
    if (!object.ActiveInHierarchy()) return;
    // The name is added once for each enabled renderer, so an object with two of them appears
    // twice.
    for (const auto& c : object.Components())
        if (dynamic_cast<const Renderer*>(c.get()) && c->IsActiveAndEnabled())
            out.push_back(object.GetName());
    // Children come after their parent and in sibling order, which makes this a depth-first walk.
    for (size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        Walk(object.GetTransform().GetChild(i).GetGameObject(), out);
}

// The survivor scene is walked last, the place where Gather must put objects kept across loads.
std::vector<std::string> Walked(const World& world) {
    std::vector<std::string> out;
    for (const Scene* scene : world.LoadedScenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            Walk(scene->GetRoot(i), out);
    for (size_t i = 0; i < world.SurvivorScene().RootCount(); ++i)
        Walk(world.SurvivorScene().GetRoot(i), out);
    return out;
}

// The list kept between frames follows every kind of change to what is drawn, however deep, with the
// parts beside it kept as they were: checked against a walk after each change of one run.
TEST(DrawOrderTest, TheKeptListFollowsEveryChangeToTheHierarchy) {
    World world;
    Templates::Register("DrawOrderTest/Pair", [](GameObject& root) {
        root.AddComponent<SpriteRenderer>();
        GameObject::Create("pair child", &root.GetTransform())->AddComponent<SpriteRenderer>();
    });
    // Two groups of three, each member with a drawn child and a drawn grandchild.
    std::vector<GameObject*> groups, members;
    // Members 0 to 2 end up in g0 and 3 to 5 in g1. The groups themselves have no renderer, so
    // their names are not expected in the list.
    for (const char* group : {"g0", "g1"}) {
        groups.push_back(Make(group));
        for (int m = 0; m < 3; ++m) {
            const std::string name = std::string(group) + "m" + std::to_string(m);
            GameObject* member = Make(name.c_str(), groups.back());
            member->AddComponent<SpriteRenderer>();
            GameObject* child = Make((name + "c").c_str(), member);
            child->AddComponent<SpriteRenderer>();
            Make((name + "cc").c_str(), child)->AddComponent<SpriteRenderer>();
            members.push_back(member);
        }
    }
    // This is "g1m1c", two levels below its group, with "g1m1cc" under it.
    GameObject* child = &members[4]->GetTransform().GetChild(0).GetGameObject();
    // Both are filled in by one change and used by a later one, which works because the lambdas
    // capture them by reference.
    SpriteRenderer* added = nullptr;
    GameObject* root = nullptr;
    // The entries build on each other and must stay in this order. For example, "late" is added
    // while "g1m1c" is off and must not show; once that is on again, the walk gives g1m1c, g1m1cc,
    // late. The first entry changes nothing, so the list as first built is checked too.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a deep object switched off", [&] { child->SetActive(false); }},
        {"a drawn component added below it", [&] { Make("late", child)->AddComponent<SpriteRenderer>(); }},
        {"the deep object switched on again", [&] { child->SetActive(true); }},
        {"a group switched off", [&] { groups[0]->SetActive(false); }},
        {"a member moved out of the group that is off",
         [&] { members[1]->GetTransform().SetParent(&groups[1]->GetTransform(), false); }},
        {"the group switched on", [&] { groups[0]->SetActive(true); }},
        {"a member made first of its group", [&] { members[5]->GetTransform().SetAsFirstSibling(); }},
        {"a drawn component added to a member", [&] { added = members[3]->AddComponent<SpriteRenderer>(); }},
        {"a member destroyed",
         [&] {
             world.Destroy(members[2]);
             world.Tick();
         }},
        {"a drawn component destroyed",
         [&] {
             // The member still has its first renderer, so its name goes from appearing twice to
             // once.
             world.Destroy(added);
             world.Tick();
         }},
        {"a renderer switched off", [&] { members[0]->GetComponent<SpriteRenderer>()->SetEnabled(false); }},
        {"a template cloned into a group",
         [&] { Instantiate("DrawOrderTest/Pair", &groups[1]->GetTransform()); }},
        {"a new root",
         [&] {
             root = Make("root");
             root->AddComponent<SpriteRenderer>();
         }},
        {"a group kept across loads", [&] { world.DontDestroyOnLoad(*groups[0]); }},
        {"a group made a root's child",
         [&] { groups[1]->GetTransform().SetParent(&root->GetTransform(), false); }},
    };
    Names names;
    // Lives outside the loop on purpose: a new one for each change would gather from nothing and
    // never test the kept list.
    DrawOrder order;
    for (const auto& [change, make] : changes) {
        make();
        names.met.clear();
        order.Gather(world, &names);
        EXPECT_EQ(names.met, Walked(world)) << "after " << change;
    }
}

} // namespace
