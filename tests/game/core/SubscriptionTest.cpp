/*
 * Follows a subscription token through its life: creation, reset, move, replacement, and the end
 * of the bus or of the owner. Each step fires an event and compares the calls it caused, while a
 * log sink gathers errors to show which steps must stay silent. The bus, the sink and the log
 * switch are global, so the fixture sets them up and puts them back around each test.
 */
#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using Core::Events::EventManager;
using Core::Events::Subscription;

namespace {

// The number ends up in the recorded call, so a test can tell which firing reached a listener.
struct Tick final {
    static constexpr std::string_view Name = "Tick";
    int value;
    template <class V> void VisitFields(V&& visit) const { visit("value", value); }
};

// One list for all listeners, which makes the order between them visible.
std::vector<std::string> calls;

struct Listener final {
    std::string name;
    std::function<void()> reaction;
    void OnTick(const Tick& tick) {
        calls.push_back(name + ":" + std::to_string(tick.value));
        if (reaction) reaction();
    }
    // The caller has to keep the returned token, because the subscription ends when the token is
    // destroyed.
    Subscription Listen() { return EventManager::Subscribe(this, &Listener::OnTick); }
};

// Its owner is a component, so the bus can notice that the owner was destroyed and drop the
// subscription by itself.
struct SceneListener final : Engine::Component {
    void OnTick(const Tick&) { calls.push_back("scene"); }
};

class SubscriptionTest : public testing::Test {
protected:
    SubscriptionTest() {
        calls.clear();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Core::Events::HandlerBase::LogsEnabled = true;
    }
    ~SubscriptionTest() override {
        Core::Events::HandlerBase::LogsEnabled = false;
        // The sink writes into this fixture's error list, so it is removed while that list still
        // exists.
        Engine::Log::SetSink({});
        EventManager::Shutdown();
    }

    // Returns a copy of the calls made by this one firing, free of earlier entries.
    static std::vector<std::string> Fired(int value) {
        calls.clear();
        EventManager::Fire(Tick{value});
        return calls;
    }

    Engine::World world;
    Listener a{"A", {}}, b{"B", {}};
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
    // The move hands the subscription over without ending it: A is still called once and the
    // source tests as empty.
    Subscription target = std::move(moved);
    EXPECT_FALSE(moved);
    moved.Reset();
    EXPECT_EQ(Fired(4), std::vector<std::string>{"A:4"}) << "the moved-from token holds nothing";
    Subscription other = b.Listen();
    // Ends A's subscription and takes B's, so firing 5 gives "B:5" and no "A:5".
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
        // An empty token is the sign of a duplicate; when it goes out of scope, the first
        // subscription remains.
        EXPECT_FALSE(again);
    }
    EXPECT_EQ(Fired(1), std::vector<std::string>{"A:1"});
    EXPECT_EQ(errors.size(), 1u) << "subscribing twice is still reported";
}

TEST_F(SubscriptionTest, AfterAShutdownATokenTouchesNeitherTheOldBusNorANewOne) {
    Subscription old = a.Listen();
    EventManager::Shutdown();
    old.Reset();
    EXPECT_FALSE(EventManager::Exists()) << "a late token makes no bus";

    Subscription before = a.Listen();
    EventManager::Shutdown();
    Subscription fresh = a.Listen(); // the same method of the same object, on the new bus
    // Both tokens stand for the same method of the same object, yet this one belongs to the bus
    // that was shut down and must leave the new one alone.
    before.Reset();
    EXPECT_EQ(Fired(1), std::vector<std::string>{"A:1"});
    EXPECT_TRUE(errors.empty());
}

// The bus drops a destroyed scene owner's subscription itself; the owner's token then has nothing to do,
// and says nothing, where an unknown action unsubscribed by hand is reported.
TEST_F(SubscriptionTest, ATokenWhoseOwnerTheBusPurgedIsSilent) {
    auto* component = Engine::GameObject::Create("listener")->AddComponent<SceneListener>();
    Subscription token = EventManager::Subscribe(component, &SceneListener::OnTick);
    Subscription kept = a.Listen();
    EXPECT_EQ(Fired(1), (std::vector<std::string>{"scene", "A:1"}));
    Engine::Destroy(&component->GetGameObject());
    // The destruction takes effect with this tick; the next firing then passes over the component.
    world.Tick();
    EXPECT_EQ(Fired(2), std::vector<std::string>{"A:2"});
    token.Reset();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Fired(3), std::vector<std::string>{"A:3"});

    // B has no subscription here, so removing its action by hand logs the single error.
    EventManager::Unsubscribe(Core::Events::Action<Tick>(&Listener::OnTick, &b));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SubscriptionTest, ATokenDyingDuringAFiringTakesEffectAtOnceAndTheFiringGoesOn) {
    // Declared before the tokens, so they are destroyed first and C outlives its own subscription.
    Listener c{"C", {}};
    Subscription ta = a.Listen();
    Subscription tb = b.Listen();
    Subscription tc = c.Listen();
    // B is dropped before its turn, while C drops itself in the middle of its own call; neither
    // stops the firing.
    a.reaction = [&] { tb.Reset(); };
    c.reaction = [&] { tc.Reset(); };
    EXPECT_EQ(Fired(1), (std::vector<std::string>{"A:1", "C:1"}));
    EXPECT_EQ(Fired(2), std::vector<std::string>{"A:2"});

    // Dropped and made again in one firing, as a disable and an enable in one frame do.
    a.reaction = [&] {
        ta.Reset();
        // Made again after A was called in this firing, so A is recorded once now and once in the
        // next firing.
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
