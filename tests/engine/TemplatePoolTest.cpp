/*
 * Checks that a pooled clone, once released, comes back looking like a fresh one. A template is
 * registered before each test; the tests take clones from it, alter them, release them and tick
 * the world, since a release takes effect at the end of the tick. Lifecycle calls are written to a
 * shared journal, which shows whether an object was reused or built anew.
 */
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// At file scope because the components are made inside the template and have no link to the
// fixture; `SetUp` empties it for each test.
std::vector<std::string> journal;

class Shot final : public Component {
public:
    int updates = 0;

protected:
    void Awake() override { journal.push_back("Awake"); }
    void OnEnable() override { journal.push_back("OnEnable"); }
    void Start() override { journal.push_back("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { journal.push_back("OnDisable"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }
};

class TemplatePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Templates::Register("Test/Shot", [](GameObject& root) {
            root.AddComponent<Shot>();
            // The inactive child with scale 2 is the state a reused clone must return to, so the
            // reset has to reach children as well as the root.
            GameObject* flash = GameObject::Create("Flash", &root.GetTransform());
            flash->SetActive(false);
            flash->GetTransform().SetLocalScale({2, 2, 1});
        });
    }
    World world;
};

TEST_F(TemplatePoolTest, AReleasedCloneComesBackInItsTemplatesStateAndStartsAgain) {
    GameObject* shot = InstantiatePooled("Test/Shot", nullptr, Vector3{1, 0, 0});
    Transform& flash = shot->GetTransform().GetChild(0);
    world.Tick();
    // In use it changes: the flash shows and shrinks, the shot spins.
    flash.GetGameObject().SetActive(true);
    flash.SetLocalScale({0.5f, 0.5f, 1});
    // Endless on purpose: if it survived the release, it would go on turning the waiting clone and
    // the next user would get it mid-spin.
    Tween::Rotate(shot->GetTransform(), 180, 0.1f).SetLoops(-1);
    // A root made after the shot, so that the sibling index checked later shows whether reuse
    // moves the clone to the end.
    GameObject* other = GameObject::Create("other");

    Release(*shot);
    EXPECT_TRUE(shot->ActiveInHierarchy()) << "given back only at the end of the tick";
    world.Tick();
    EXPECT_FALSE(shot->ActiveInHierarchy());
    const float spun = shot->GetTransform().GetLocalRotation();
    world.Run(5);
    EXPECT_EQ(shot->GetTransform().GetLocalRotation(), spun) << "its tweens died when it was given back";

    journal.clear();
    GameObject* again = InstantiatePooled("Test/Shot", nullptr, Vector3{4, 2, 0});
    EXPECT_EQ(again, shot);
    EXPECT_EQ(again->GetTransform().GetPosition(), (Vector3{4, 2, 0}));
    EXPECT_EQ(again->GetTransform().GetLocalRotation(), 0);
    EXPECT_FALSE(flash.GetGameObject().ActiveSelf());
    EXPECT_EQ(flash.GetLocalScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(again->GetTransform().GetSiblingIndex(), other->GetTransform().GetSiblingIndex() + 1)
        << "behind the roots made since, as a fresh clone";
    // The component's own counter is not reset by reuse, so the check compares it with its value
    // just before the tick.
    const int updates = again->GetComponent<Shot>()->updates;
    world.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnEnable", "Start"})) << "awoken once only";
    EXPECT_EQ(again->GetComponent<Shot>()->updates, updates + 1);

    // Two at once: the second is a fresh clone.
    GameObject* second = InstantiatePooled("Test/Shot");
    EXPECT_NE(second, again);
}

TEST_F(TemplatePoolTest, ObjectsNotFromThePoolAreDestroyedAndClonesGoWithTheirScene) {
    GameObject* plain = Instantiate("Test/Shot");
    Ref<GameObject> plainRef(plain);
    Release(*plain);
    world.Tick();
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(journal.back(), "OnDestroy");

    Scenes::Register("Test/Empty", [](Scene&) {});
    GameObject* shot = InstantiatePooled("Test/Shot");
    Ref<GameObject> shotRef(shot);
    // After the tick the clone waits in the pool, but loading another scene in single mode
    // destroys it. The pool must then not hand out the dead object: the next request has to give a
    // live clone in the new active scene.
    Release(*shot);
    world.Tick();
    world.LoadSceneAsync("Test/Empty", LoadSceneMode::Single);
    world.Tick();
    EXPECT_FALSE(shotRef) << "a waiting clone belongs to its scene";
    GameObject* fresh = InstantiatePooled("Test/Shot");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetScene(), world.ActiveScene());
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

} // namespace
