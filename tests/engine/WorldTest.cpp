/*
 * Checks the order in which a world calls its components, and what becomes of objects when they
 * are switched, destroyed, cloned from templates, moved in the hierarchy or replaced by a scene
 * load. Recorder components write their lifecycle calls to one shared journal; a test clears it,
 * ticks the world and compares the entries. Hooks on a recorder let a test act from inside Start
 * or Update, where a change in the middle of a tick matters. The transform tests read positions
 * directly instead.
 */
#include "engine/World.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> journal;

// Writes every lifecycle call into the journal as "<name>.<call>".
class Recorder final : public Component {
public:
    // The label comes through the constructor because Awake can run inside AddComponent, before
    // the caller could set anything on the result.
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    // The hooks run after the journal entry is written, so a call whose hook throws or halts the
    // world is still recorded.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;

protected:
    void Awake() override { journal.push_back(label_ + ".Awake"); }
    void OnEnable() override { journal.push_back(label_ + ".OnEnable"); }
    void OnDisable() override { journal.push_back(label_ + ".OnDisable"); }
    void Start() override {
        journal.push_back(label_ + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        journal.push_back(label_ + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { journal.push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

class WorldTest : public ::testing::Test {
protected:
    // The journal is a global, so entries left by an earlier test are dropped first.
    void SetUp() override { journal.clear(); }
    World world;
};

TEST_F(WorldTest, LifecycleRunsInOrderAndObjectsMadeDuringUpdateStartNextTick) {
    GameObject* a = GameObject::Create("a");
    auto* rec = a->AddComponent<Recorder>("a");
    // On an active object Awake and OnEnable come during AddComponent; Start waits for the tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    GameObject* spawned = nullptr;
    rec->onUpdate = [&](Recorder& self) {
        if (!spawned) {
            spawned = GameObject::Create("b");
            spawned->AddComponent<Recorder>("b");
            Destroy(&self.GetGameObject());
        }
    };
    journal.clear();
    world.Tick();
    // b is awoken at once but neither starts nor updates in the tick it was made; a is destroyed at
    // the end of the tick in which it asked for it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "b.Awake", "b.OnEnable",
                                                 "a.OnDisable", "a.OnDestroy"}));
    journal.clear();
    world.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Start", "b.Update"}));
}

// Adding a component under an inactive parent calls nothing, not even Awake. Activating the parent
// then wakes it at once, and Start follows on the next tick. Switching the parent off again sends
// OnDisable and stops the updates.
TEST_F(WorldTest, ComponentsOnInactiveObjectWaitForActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    child->AddComponent<Recorder>("child");
    world.Tick();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    journal.clear();
    world.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Start", "child.Update"}));

    journal.clear();
    parent->SetActive(false);
    world.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"}));
}

// The update list passes over inactive and disabled components without reading them: each change of
// activity, enablement or start must reach it, also one made by an earlier Update of the same tick.
TEST_F(WorldTest, UpdatesFollowActivityAndEnablementInRegistrationOrder) {
    Recorder* a = GameObject::Create("a")->AddComponent<Recorder>("a");
    Recorder* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    Recorder* c = GameObject::Create("c")->AddComponent<Recorder>("c");
    // Gets the Start calls over with, so the ticks below differ just in who updates.
    world.Tick();
    const auto updates = [] {
        std::vector<std::string> names;
        // Cuts the 7 characters of ".Update" from the line, which leaves the label.
        for (const std::string& line : journal)
            if (line.ends_with(".Update")) names.push_back(line.substr(0, line.size() - 7));
        return names;
    };
    // Clears first, so the names returned belong to this tick alone.
    const auto tick = [&] {
        journal.clear();
        world.Tick();
        return updates();
    };
    // One is silenced through its object and the other through the component itself; both must
    // come back to their old place in the order.
    b->GetGameObject().SetActive(false);
    c->SetEnabled(false);
    EXPECT_EQ(tick(), (std::vector<std::string>{"a"}));
    c->SetEnabled(true);
    b->GetGameObject().SetActive(true);
    EXPECT_EQ(tick(), (std::vector<std::string>{"a", "b", "c"}));

    // a was registered first, so its Update runs before b and c get their turn, and both must
    // already be skipped in this same tick.
    a->onUpdate = [&](Recorder&) {
        b->SetEnabled(false);
        c->GetGameObject().SetActive(false);
    };
    EXPECT_EQ(tick(), (std::vector<std::string>{"a"}));
    // c started earlier, so it updates in the very tick it is switched on again, while b stays
    // disabled.
    a->onUpdate = [&](Recorder&) { c->GetGameObject().SetActive(true); };
    EXPECT_EQ(tick(), (std::vector<std::string>{"a", "c"}));
}

// Labels of the Start calls in the journal, in the order they ran; 6 is the length of ".Start".
std::vector<std::string> Starts() {
    std::vector<std::string> starts;
    for (const std::string& line : journal)
        if (line.ends_with(".Start")) starts.push_back(line.substr(0, line.size() - 6));
    return starts;
}

// A lower order starts first, and equal orders go by creation. early runs at -5; first, made
// during that call with -10, comes next, then a and b at 0, late at 5 and last at 10.
TEST_F(WorldTest, StartRunsByExecutionOrderThenCreationOrderIncludingComponentsMadeDuringStart) {
    const auto make = [](const char* name, int order) {
        auto* recorder = GameObject::Create(name)->AddComponent<Recorder>(name);
        // Set after AddComponent, which is soon enough because Start waits for a tick.
        recorder->SetExecutionOrder(order);
        return recorder;
    };
    make("a", 0);
    make("late", 5);
    Recorder* early = make("early", -5);
    make("b", 0);
    // Made by the first Start: one joins ahead of the waiting ones, one behind them all.
    early->onStart = [&](Recorder&) {
        make("first", -10);
        make("last", 10);
    };
    world.Tick();
    EXPECT_EQ(Starts(), (std::vector<std::string>{"early", "first", "a", "b", "late", "last"}));

    // A component of an inactive object keeps its order until it can start, also against newer ones.
    journal.clear();
    // waiting is switched off before it could start and passes a tick that way. Once active it
    // still goes ahead of newest, which has the same -1 but was made later, and both go ahead of
    // newer at 0.
    Recorder* waiting = make("waiting", -1);
    waiting->GetGameObject().SetActive(false);
    world.Tick();
    make("newer", 0);
    waiting->GetGameObject().SetActive(true);
    make("newest", -1);
    world.Tick();
    EXPECT_EQ(Starts(), (std::vector<std::string>{"waiting", "newest", "newer"}));
}

TEST_F(WorldTest, DelayedDestroyCountsScaledSecondsAndRefsDie) {
    GameObject* g = GameObject::Create("g");
    auto* c = g->AddComponent<Recorder>("g");
    Ref<GameObject> ref(g);
    // A ref to a component must turn null together with the object that holds it.
    Ref<Recorder> componentRef(c);
    world.timeScale = 2.0f;
    // Each tick counts 2/60 s, so 14 ticks make 0.467 s and the fifteenth reaches 0.5.
    Destroy(g, 0.5); // 15 ticks at double speed
    world.Run(14);
    EXPECT_TRUE(ref);
    world.Tick();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(componentRef);
}

// Registering wakes nothing. The clone is named after the last part of its path, and the position
// passed in is a world position, kept although the holder is scaled by 2. The leaf sits at local x
// = 1, hence 3 + 1 * 2 = 5.
TEST_F(WorldTest, TemplatesAwakeParentBeforeChildrenAndKeepOrder) {
    Templates::Register("Test/Tree", [](GameObject& root) {
        root.AddComponent<Recorder>("root");
        GameObject* leaf = GameObject::Create("leaf", &root.GetTransform());
        leaf->AddComponent<Recorder>("leaf");
        leaf->GetTransform().SetLocalPosition({1, 0, 0});
    });
    GameObject* holder = GameObject::Create("holder");
    holder->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(journal.empty());
    GameObject* clone = Instantiate("Test/Tree", &holder->GetTransform(), Vector3{3, 4, 0});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
    EXPECT_EQ(clone->GetName(), "Tree");
    EXPECT_EQ(clone->GetTransform().GetPosition(), (Vector3{3, 4, 0}));
    // The leaf's local offset is scaled by the holder.
    EXPECT_EQ(clone->GetTransform().GetChild(0).GetPosition(), (Vector3{5, 4, 0}));
    // An unknown path throws instead of returning null.
    EXPECT_THROW(Instantiate("Test/Missing"), std::runtime_error);
}

// A family answers for paths under its prefix: its first function decides whether a leaf exists,
// and the second builds it, both given the part after the prefix. The family would accept b as
// well, but the journal shows that b's own registration is the one used.
TEST_F(WorldTest, AFamilyBuildsTheMembersItHasAndAnOwnRegistrationComesFirst) {
    Templates::RegisterFamily("Test/Kinds/",
                              {[](std::string_view leaf) { return leaf == "a" || leaf == "b"; },
                               [](GameObject& root, std::string_view leaf) {
                                   root.AddComponent<Recorder>("kind " + std::string(leaf));
                               }});
    Templates::Register("Test/Kinds/b", [](GameObject& root) { root.AddComponent<Recorder>("own b"); });

    EXPECT_TRUE(Templates::IsRegistered("Test/Kinds/a"));
    EXPECT_FALSE(Templates::IsRegistered("Test/Kinds/c"));
    // The bare prefix is no member.
    EXPECT_FALSE(Templates::IsRegistered("Test/Kinds/"));
    EXPECT_THROW(Instantiate("Test/Kinds/c"), std::runtime_error);
    EXPECT_EQ(Instantiate("Test/Kinds/a")->GetName(), "a");
    Instantiate("Test/Kinds/b");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"kind a.Awake", "kind a.OnEnable", "own b.Awake", "own b.OnEnable"}));
}

// Instantiate inside a builder just adds to the tree being built: Part is made under slot but
// stays asleep until Whole itself is cloned, and then wakes after Whole's own component.
TEST_F(WorldTest, ATemplateHoldingAnotherAwakesItOnlyWhenItselfIsCloned) {
    Templates::Register("Test/Part", [](GameObject& root) { root.AddComponent<Recorder>("part"); });
    Templates::Register("Test/Whole", [](GameObject& root) {
        root.AddComponent<Recorder>("whole");
        GameObject* slot = GameObject::Create("slot", &root.GetTransform());
        Instantiate("Test/Part", &slot->GetTransform());
    });
    std::unique_ptr<GameObject> built = Templates::Build("Test/Whole");
    EXPECT_TRUE(journal.empty()) << "a template built but never cloned wakes nothing";
    // The unique_ptr owns the built template, so this frees it before the clone is made.
    built.reset();

    GameObject* clone = Instantiate("Test/Whole");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"whole.Awake", "whole.OnEnable", "part.Awake", "part.OnEnable"}));
    // Child 0 of the clone is slot, and child 0 of slot is the nested clone.
    EXPECT_EQ(clone->GetTransform().GetChild(0).GetChild(0).GetGameObject().GetName(), "Part");
    world.Tick();
    EXPECT_EQ(Starts(), (std::vector<std::string>{"whole", "part"}));
}

TEST_F(WorldTest, SingleSceneLoadCompletesOnALaterTickAndKeepsSurvivors) {
    Scenes::Register("Test/First",
                     [](Scene&) { GameObject::Create("first")->AddComponent<Recorder>("first"); });
    Scenes::Register("Test/Second",
                     [](Scene&) { GameObject::Create("second")->AddComponent<Recorder>("second"); });

    int loadedNotices = 0;
    // The listener looks up an object of the new scene by name, so the scene must be filled and
    // active before the notice goes out.
    world.AddSceneLoadedListener([&](Scene& s, LoadSceneMode) {
        ++loadedNotices;
        EXPECT_TRUE(world.Find(s.GetName() == "Test/First" ? "first" : "second"));
    });
    bool completed = false;
    // The call just asks for the load and the next tick carries it out, so completed is still
    // false right after it.
    world.LoadSceneAsync("Test/First", LoadSceneMode::Single, [&] { completed = true; });
    EXPECT_FALSE(completed);
    world.Tick();
    EXPECT_TRUE(completed);

    GameObject* first = world.Find("first");
    ASSERT_NE(first, nullptr);
    GameObject* keeper = GameObject::Create("keeper");
    // Exempts keeper from the next Single load. first is not exempt, and its ref must die with the
    // old scene.
    world.DontDestroyOnLoad(*keeper);
    Ref<GameObject> firstRef(first), keeperRef(keeper);

    journal.clear();
    world.LoadSceneAsync("Test/Second", LoadSceneMode::Single);
    world.Tick();
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(world.ActiveScene()->GetName(), "Test/Second");
    // One notice for each of the two loads.
    EXPECT_EQ(loadedNotices, 2);
    // The old scene is gone before the new one is awoken.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "first.OnDisable");
    EXPECT_EQ(journal[1], "first.OnDestroy");
    EXPECT_EQ(journal[2], "second.Awake");
    // An unknown scene name fails at the call and not on the later tick.
    EXPECT_THROW(world.LoadSceneAsync("Test/Nowhere", LoadSceneMode::Single), std::runtime_error);
}

// As a start-up that fails in the first scene: nothing after the halting call runs, then or later.
TEST_F(WorldTest, AHaltEndsTheTickAtTheCallAndEveryLaterTick) {
    // before exists ahead of the load, so it starts ahead of the scene's objects. Its Start and
    // halter's run; then the halt cuts off the Start of after and the updates, that of before
    // included.
    GameObject::Create("before")->AddComponent<Recorder>("before");
    Scenes::Register("Test/Halting", [](Scene&) {
        GameObject::Create("halter")->AddComponent<Recorder>("halter")->onStart = [](Recorder&) {
            // Reached through Current because the hook captures nothing.
            World::Current().Halt();
        };
        GameObject::Create("after")->AddComponent<Recorder>("after");
    });
    world.LoadSceneAsync("Test/Halting", LoadSceneMode::Additive);
    // Drops the Awake and OnEnable of before, which came when it was created.
    journal.clear();
    world.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"halter.Awake", "halter.OnEnable", "after.Awake",
                                                 "after.OnEnable", "before.Start", "halter.Start"}));
    journal.clear();
    world.Run(3);
    EXPECT_TRUE(journal.empty()) << "no Start, Update or later tick";
    EXPECT_TRUE(world.IsHalted());
}

// Both components sit on one object and bad was added first. It throws on each of the three ticks,
// and good must still be updated three times.
TEST_F(WorldTest, ExceptionEndsOnlyTheFailingCall) {
    GameObject* g = GameObject::Create("g");
    int after = 0;
    g->AddComponent<Recorder>("bad")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    g->AddComponent<Recorder>("good")->onUpdate = [&](Recorder&) { ++after; };
    world.Run(3);
    EXPECT_EQ(after, 3);
}

// Both lookups treat an inactive object as absent and return null for it.
TEST_F(WorldTest, TagsAndNamesFindActiveObjectsOnly) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetTag("UI");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("UI_DINAMIC");
    hidden->SetActive(false);
    EXPECT_EQ(world.FindWithTag("UI"), canvas);
    EXPECT_EQ(world.FindWithTag("UI_DINAMIC"), nullptr);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
}

// b is 2 above a, and a is turned by 90 degrees, so in a's space that offset is (2, 0). With a
// moved to the origin the same local offset turns back into (0, 2).
TEST_F(WorldTest, TransformHierarchyKeepsWorldPlacementOnReparent) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform().SetPosition({1, 1, 0});
    a->GetTransform().SetLocalRotation(90);
    GameObject* b = GameObject::Create("b");
    b->GetTransform().SetPosition({1, 3, 0});
    b->GetTransform().SetParent(&a->GetTransform());
    Vector3 local = b->GetTransform().GetLocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
    a->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(b->GetTransform().GetPosition().y, 2, 1e-5);
    // An only child is at index 0 already, so this must leave it there.
    b->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 0);
}

// Activity is kept per object, so every way of changing a switch, a parent or a scene must reach the subtree.
TEST_F(WorldTest, ActivityInTheHierarchyFollowsSwitchesParentsAndSceneLoads) {
    // An object counts as active when its own switch and those of its ancestors are on; a
    // component needs its own enabled flag as well.
    GameObject* shown = GameObject::Create("shown");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("child", &shown->GetTransform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->GetTransform());
    auto* recorder = grandchild->AddComponent<Recorder>("g");
    EXPECT_TRUE(recorder->IsActiveAndEnabled());

    // Moving under an inactive parent must reach the whole subtree, so the checks look at
    // grandchild and not at the object moved.
    child->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    hidden->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    recorder->SetEnabled(false);
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    recorder->SetEnabled(true);
    // grandchild is switched on again while its parent is off, so it must stay inactive until
    // child comes back.
    grandchild->SetActive(false);
    child->SetActive(false);
    grandchild->SetActive(true);
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "its own switch is on, its parent's off";
    child->SetActive(true);
    EXPECT_TRUE(recorder->IsActiveAndEnabled());

    // Objects of a scene being built wake when it has loaded, kept ones stay awake across the load.
    bool builtAwake = true;
    // Reads the activity while the scene is still being built, when it must be false.
    Scenes::Register("Test/Built", [&](Scene&) {
        GameObject* root = GameObject::Create("root");
        builtAwake = GameObject::Create("leaf", &root->GetTransform())->ActiveInHierarchy();
    });
    // hidden now holds child and grandchild, so keeping it carries them across the Single load
    // too.
    world.DontDestroyOnLoad(*hidden);
    world.LoadSceneAsync("Test/Built", LoadSceneMode::Single);
    world.Tick();
    EXPECT_FALSE(builtAwake);
    EXPECT_TRUE(world.Find("leaf")->ActiveInHierarchy());
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
}

// World values are recomputed on read; a change anywhere above must show at any depth, the deepest
// levels (which share one count of changes) and a moved subtree included.
TEST_F(WorldTest, WorldPlacementFollowsAnyParentAtAnyDepth) {
    // 24 levels, each one unit to the right of its parent, which puts the deepest at x = 23.
    std::vector<GameObject*> chain{GameObject::Create("0")};
    for (int i = 1; i < 24; ++i) {
        chain.push_back(GameObject::Create(std::to_string(i), &chain.back()->GetTransform()));
        chain.back()->GetTransform().SetLocalPosition({1, 0, 0});
    }
    Transform& deepest = chain.back()->GetTransform();
    EXPECT_EQ(deepest.GetPosition(), (Vector3{23, 0, 0}));
    // Mixes deep and high levels; 22 is the direct parent of the deepest. Reading the position
    // before each move means a value has just been computed, and the move has to outdate it.
    for (int moved : {20, 3, 22, 0}) {
        const Vector3 before = deepest.GetPosition();
        chain[moved]->GetTransform().SetLocalPosition(chain[moved]->GetTransform().GetLocalPosition() +
                                                      Vector3{0, 1, 0});
        EXPECT_EQ(deepest.GetPosition(), (before + Vector3{0, 1, 0})) << "after moving level " << moved;
    }
    // Level 10 stays at x = 10 and the 13 steps below it count double, which gives 10 + 26 = 36.
    chain[10]->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(deepest.GetLossyScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(deepest.GetPosition().x, 10 + 13 * 2);

    // Lifted near the top, the subtree keeps its place and then follows its new parents.
    GameObject* top = GameObject::Create("top");
    const Vector3 at = deepest.GetPosition();
    // By now the deepest is at (36, 6): the moves of levels 0 and 3 added 1 each, while those of
    // 20 and 22 lie under the scale and count 2 each. Changing the parent must keep that place,
    // and lowering top by 5 then gives (36, 1).
    chain[15]->GetTransform().SetParent(&top->GetTransform());
    EXPECT_EQ(deepest.GetPosition(), at);
    top->GetTransform().SetPosition({0, -5, 0});
    EXPECT_EQ(deepest.GetPosition(), (at + Vector3{0, -5, 0}));
}

} // namespace
