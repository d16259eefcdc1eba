/*
 * Drives the event bus with a small event and records each reaction in one shared list, so a test
 * can compare exactly who was called, in what order and how often. The first fixture covers
 * actions subscribed by hand: changes made during a firing, and the removal of watchers whose
 * scene object is gone. The second builds on it and covers subscription tokens, also collecting
 * the errors the bus logs. The bus is global, so the fixture shuts it down after each test and the
 * next one starts without it.
 */
#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using Core::Events::Action;
using Core::Events::EventManager;
using Core::Events::Subscription;

namespace {

// The value tells firings apart in the record: "A:2" means that listener A was reached by the
// firing of Ping{2}.
struct Ping final {
    static constexpr std::string_view Name = "Ping";
    int value;
    template <class V> void VisitFields(V&& visit) const { visit("value", value); }
};

// Shared by all listeners, so the order of entries is the order of calls across them. The fixture
// empties it before each test.
std::vector<std::string> calls;

// A plain (controller-like) subscriber whose reactions the tests script.
struct Listener final {
    std::string name;
    std::function<void()> reaction;
    void OnPing(const Ping& ping) {
        // Recorded before the reaction runs, so this listener's entry stands ahead of those of
        // listeners called later in the firing.
        calls.push_back(name + ":" + std::to_string(ping.value));
        if (reaction) reaction();
    }
    void OnOther(const Ping&) { calls.push_back(name + ":other"); }
    // Builds a new action on each call. Unsubscribing with another copy works because actions are
    // compared by target and method, not by identity.
    Action<Ping> Act() { return Action<Ping>(&Listener::OnPing, this); }
    void Subscribe() { EventManager::Subscribe(this, Act()); }
    void Unsubscribe() { EventManager::Unsubscribe(Act()); }
    Subscription Listen() { return EventManager::Subscribe(this, &Listener::OnPing); }
};

// A subscriber that is a component, so the bus treats it as a scene object and drops it once its
// game object is destroyed.
struct SceneListener final : Engine::Component {
    void OnPing(const Ping&) { calls.push_back("scene"); }
    void Subscribe() { EventManager::Subscribe(this, Action<Ping>(&SceneListener::OnPing, this)); }
};

class EventManagerTest : public testing::Test {
protected:
    EventManagerTest() {
        calls.clear();
        Engine::Scenes::Register("BusA", [](Engine::Scene&) {});
        Engine::Scenes::Register("BusB", [](Engine::Scene&) {});
    }
    // Runs before the members are destroyed, so the bus is gone before the world and the listeners
    // it may still point to.
    ~EventManagerTest() override { EventManager::Shutdown(); }

    // The load is asynchronous, so the world is ticked twice before a test relies on the new
    // scene.
    void LoadScene(const std::string& name) {
        world.LoadSceneAsync(name, Engine::LoadSceneMode::Single);
        world.Tick();
        world.Tick();
    }

    Engine::World world;
    Listener a{"A", {}}, b{"B", {}}, c{"C", {}};
};

TEST_F(EventManagerTest, ActionsAreEqualByTargetAndMethod) {
    EXPECT_EQ(a.Act(), a.Act());
    EXPECT_FALSE(a.Act() == b.Act());
    EXPECT_FALSE(a.Act() == Action<Ping>(&Listener::OnOther, &a));
}

TEST_F(EventManagerTest, UnsubscribingALaterActionDuringAFiringSkipsIt) {
    a.Subscribe();
    b.Subscribe();
    // A comes first, so B is removed before its turn and is missing even from the first firing.
    a.reaction = [this] { b.Unsubscribe(); };
    EventManager::Fire(Ping{1});
    EventManager::Fire(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "A:2"}));
}

TEST_F(EventManagerTest, AnActionSubscribedDuringAFiringIsCalledInTheSameFiring) {
    a.Subscribe();
    a.reaction = [this] {
        c.Subscribe();
        // Makes the reaction run once, so a further firing would not subscribe C again.
        a.reaction = nullptr;
    };
    EventManager::Fire(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "C:1"}));
}

TEST_F(EventManagerTest, UnsubscribeThenResubscribeWithinAFiringStaysSubscribedOnce) {
    a.Subscribe();
    b.Subscribe();
    a.reaction = [this] {
        b.Unsubscribe();
        // The second of these calls is the duplicate: B must still appear once, not twice, in the
        // next firing. The calls of the current firing are cleared without being checked.
        b.Subscribe();
        b.Subscribe();
        a.reaction = nullptr;
    };
    EventManager::Fire(Ping{1});
    calls.clear();
    EventManager::Fire(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:2", "B:2"}));
}

TEST_F(EventManagerTest, UnsubscribeBeforeAnyUseCreatesNoBusAndNoHelper) {
    // Must come before any subscription, since the first Subscribe creates both the bus and its
    // helper object.
    a.Unsubscribe();
    EXPECT_FALSE(EventManager::Exists());
    EXPECT_EQ(world.Find("[EventHelper]"), nullptr);
    EXPECT_FALSE(EventManager::HasWatchers<Ping>());
    a.Subscribe();
    EXPECT_TRUE(EventManager::HasWatchers<Ping>());
    EXPECT_TRUE(EventManager::Exists());
    EXPECT_NE(world.Find("[EventHelper]"), nullptr);
}

TEST_F(EventManagerTest, DestroyedSceneWatchersArePurgedOnLoadWhileControllersSurvive) {
    LoadScene("BusA");
    a.Subscribe();
    auto* component = Engine::GameObject::Create("listener")->AddComponent<SceneListener>();
    component->Subscribe();
    EventManager::Fire(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "scene"}));

    // Loading in single mode replaces BusA and destroys the listener object created in it, while
    // the plain listener belongs to no scene.
    LoadScene("BusB");
    // Ping is the one event subscribed to here, so its handler is the first in the list.
    const auto& handler = *EventManager::Instance().Handlers().front();
    ASSERT_EQ(handler.Watchers().size(), 1u);
    EXPECT_FALSE(handler.Watchers()[0].IsSceneObject());
    calls.clear();
    EventManager::Fire(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:2"}));
}

// A component built where a destroyed one stood subscribes the same action (same address, same method)
// while the old one's removal is still pending: the new owner keeps it.
TEST_F(EventManagerTest, AnActionTakenOverByANewOwnerBeforeThePurgeStaysSubscribed) {
    auto* old = Engine::GameObject::Create("old")->AddComponent<SceneListener>();
    // The owner and the action's target are given separately. Using the same action for two owners
    // in turn stands in for a new component at the address of the old one.
    EventManager::Subscribe(old, a.Act());
    a.Unsubscribe();
    Engine::Destroy(&old->GetGameObject());
    world.Tick();
    auto* fresh = Engine::GameObject::Create("fresh")->AddComponent<SceneListener>();
    EventManager::Subscribe(fresh, a.Act());
    // Runs the purge directly instead of through a scene load. The two firings after it show that
    // the pending removal did not take the new owner's subscription along.
    EventManager::Instance().CheckHandlersOnLoad();
    EventManager::Fire(Ping{1});
    EventManager::Fire(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "A:2"}));
}

TEST_F(EventManagerTest, ADestroyedWatcherIsNeverCalledBeforeThePurge) {
    auto* component = Engine::GameObject::Create("listener")->AddComponent<SceneListener>();
    component->Subscribe();
    Engine::Destroy(&component->GetGameObject());
    world.Tick();
    // No scene has been loaded since the destruction, so the firing itself has to pass over the
    // dead watcher, and it also leaves the list empty.
    EventManager::Fire(Ping{1});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(EventManager::Instance().Handlers().front()->Watchers().empty());
}

TEST_F(EventManagerTest, PeriodicCleanUpRunsOnScaledTimeOnly) {
    a.Subscribe();
    b.Subscribe();
    // An unsubscribed watcher stays in the list until a clean-up, which is why the count is still
    // two below.
    b.Unsubscribe();
    const auto& handler = *EventManager::Instance().Handlers().front();
    world.timeScale = 0;
    // With a time scale of zero, 720 frames leave both entries in place; 660 frames at normal
    // scale are then enough to remove the dead one.
    world.Run(60 * 12);
    EXPECT_EQ(handler.Watchers().size(), 2u) << "paused time must not advance the clean-up";
    world.timeScale = 1;
    world.Run(60 * 11);
    EXPECT_EQ(handler.Watchers().size(), 1u);
}

// The tokens, with the bus's messages on and its errors kept.
class SubscriptionTest : public EventManagerTest {
protected:
    // The sink and the log switch are global, so the destructor has to put both back for the tests
    // that follow.
    SubscriptionTest() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Core::Events::HandlerBase::LogsEnabled = true;
    }
    ~SubscriptionTest() override {
        Core::Events::HandlerBase::LogsEnabled = false;
        // The sink holds a pointer to this fixture and must go before the error list does. The
        // base destructor shuts the bus down only after this.
        Engine::Log::SetSink({});
    }

    // Clears the record first, so the result holds the calls of this one firing and nothing
    // earlier.
    static std::vector<std::string> Fired(int value) {
        calls.clear();
        EventManager::Fire(Ping{value});
        return calls;
    }

    std::vector<std::string> errors;
};

TEST_F(SubscriptionTest, TheTokenUnsubscribesWhenDestroyedResetOrReplacedAndKeepsItThroughAMove) {
    {
        Subscription scoped = a.Listen();
        EXPECT_EQ(Fired(1), std::vector<std::string>{"A:1"});
    }
    EXPECT_TRUE(Fired(2).empty()) << "destroyed";

    Subscription token = a.Listen();
    token.Reset();
    EXPECT_FALSE(token);
    EXPECT_TRUE(Fired(3).empty()) << "reset";

    Subscription moved = a.Listen();
    Subscription target = std::move(moved);
    EXPECT_FALSE(moved);
    // Resetting the emptied token must not end the subscription that now belongs to the target.
    moved.Reset();
    EXPECT_EQ(Fired(4), std::vector<std::string>{"A:4"}) << "the moved-from token holds nothing";
    Subscription other = b.Listen();
    // The target held A's subscription: the assignment ends that one and takes over B's, so the
    // next firing reaches B alone.
    target = std::move(other);
    EXPECT_EQ(Fired(5), std::vector<std::string>{"B:5"}) << "assigning over a token drops what it held";
    target.Reset();
    EXPECT_TRUE(Fired(6).empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SubscriptionTest, ASecondSubscriptionOfTheSameMethodIsEmptyAndLeavesTheFirst) {
    Subscription first = a.Listen();
    {
        Subscription again = a.Listen();
        // The refused token holds nothing, so its end at the closing brace cannot remove the first
        // subscription.
        EXPECT_FALSE(again);
    }
    EXPECT_EQ(Fired(1), std::vector<std::string>{"A:1"});
    EXPECT_EQ(errors.size(), 1u) << "subscribing twice is still reported";
}

TEST_F(SubscriptionTest, AfterAShutdownATokenTouchesNeitherTheOldBusNorANewOne) {
    Subscription old = a.Listen();
    EventManager::Shutdown();
    // The token outlived its bus. Resetting it must neither fail nor bring a new bus into being.
    old.Reset();
    EXPECT_FALSE(EventManager::Exists()) << "a late token makes no bus";

    Subscription before = a.Listen();
    EventManager::Shutdown();
    Subscription fresh = a.Listen(); // the same method of the same object, on the new bus
    // Its action equals the one the fresh token holds, so a token matched by action alone would
    // wrongly end the new subscription.
    before.Reset();
    EXPECT_EQ(Fired(1), std::vector<std::string>{"A:1"});
    EXPECT_TRUE(errors.empty());
}

// The bus drops a destroyed scene owner's subscription itself; the owner's token then has nothing to do,
// and says nothing, where an unknown action unsubscribed by hand is reported.
TEST_F(SubscriptionTest, ATokenWhoseOwnerTheBusPurgedIsSilent) {
    auto* component = Engine::GameObject::Create("listener")->AddComponent<SceneListener>();
    Subscription token = EventManager::Subscribe(component, &SceneListener::OnPing);
    Subscription kept = a.Listen();
    EXPECT_EQ(Fired(1), (std::vector<std::string>{"scene", "A:1"}));
    Engine::Destroy(&component->GetGameObject());
    world.Tick();
    EXPECT_EQ(Fired(2), std::vector<std::string>{"A:2"});
    token.Reset();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Fired(3), std::vector<std::string>{"A:3"});

    // B was never subscribed in this test, so this is the unknown action that does get reported.
    EventManager::Unsubscribe(b.Act());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SubscriptionTest, ATokenDyingDuringAFiringTakesEffectAtOnceAndTheFiringGoesOn) {
    Subscription ta = a.Listen();
    Subscription tb = b.Listen();
    Subscription tc = c.Listen();
    // A ends B's subscription before B's turn, and C ends its own while being called. In the
    // second firing A resets the already empty token again, which is silent.
    a.reaction = [&] { tb.Reset(); };
    c.reaction = [&] { tc.Reset(); };
    EXPECT_EQ(Fired(1), (std::vector<std::string>{"A:1", "C:1"}));
    EXPECT_EQ(Fired(2), std::vector<std::string>{"A:2"});

    // Dropped and made again in one firing, as a disable and an enable in one frame do.
    a.reaction = [&] {
        ta.Reset();
        // A has already been called in this firing, so the renewed subscription must not bring a
        // second call; it counts from the next firing on.
        ta = a.Listen();
        a.reaction = nullptr;
    };
    EXPECT_EQ(Fired(3), std::vector<std::string>{"A:3"});
    EXPECT_EQ(Fired(4), std::vector<std::string>{"A:4"});
    ta.Reset();
    EXPECT_TRUE(Fired(5).empty()) << "the new token holds the subscription";
    EXPECT_TRUE(errors.empty());
}

} // namespace
