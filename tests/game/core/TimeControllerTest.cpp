/*
 * Checks how countdowns are written as text and how timers advance. The fixture puts a hand-driven
 * clock in place of the game clock, and each simulated frame moves it forward and then updates the
 * controller. Timers advance only on the controller's ticks, which are counted through the tick
 * event, so a timer can end later than its exact duration.
 */
#include "core/TimeController.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Core::State::TimeController;
using Core::State::Timer;

namespace {

TEST(ConvertTimeTest, FormatsCountdowns) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The two largest units are shown and the rest is cut: 47 h 59 m 30 s gives "47h 59m". From 48
    // hours on, days are rounded up, so 50 hours give "3 days". Below a minute the seconds are
    // cut, and a negative rest gives "0".
    const Case cases[] = {
        {47 * 3600 + 59 * 60 + 30, "47h 59m"},
        {3600 + 5 * 60 + 30, "1h 5m"},
        {5 * 60 + 30, "5m 30s"},
        {59.9, "59"},
        {45.9, "45"},
        {0.4, "0"},
        {-0.05, "0"},
        {50 * 3600, "3 days"},
        {48 * 3600, "2 days"},
        {60, "1m 0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeController::ConvertTime(Timer::TimeSpan(c.seconds)), c.text) << c.seconds;
}

class TimeControllerTest : public testing::Test {
protected:
    TimeControllerTest() {
        // Put in place before PostInit, so that any game time read there already comes from the
        // fake clock.
        Engine::Clock::SetGame(&clock);
        controller.PostInit();
        Core::Events::EventManager::Subscribe(
            this, Core::Events::Action<Core::Events::TimeTickSec>(&TimeControllerTest::OnTick, this));
    }
    ~TimeControllerTest() override {
        // The clock is a member of this fixture, so the global pointer to it must be cleared
        // before it is destroyed.
        Engine::Clock::SetGame(nullptr);
        Core::Events::EventManager::Shutdown();
    }
    void OnTick(const Core::Events::TimeTickSec&) { ++ticks; }

    // One frame after `seconds` of wall-clock time.
    void Frame(double seconds) {
        clock.Advance(std::chrono::duration<double>(seconds));
        controller.Update();
    }

    Engine::World world;
    Engine::FakeClock clock;
    TimeController controller;
    int ticks = 0;
    std::vector<std::string> ended;
};

TEST_F(TimeControllerTest, TicksOnlyAfterMoreThanASecondAndFinishesTimersOnTheirTick) {
    auto* owner = Engine::GameObject::Create("enemy");
    controller.StartTimer(
        1.5f, [this] { ended.push_back("short"); }, owner);
    controller.StartTimer(
        3.0f, [this] { ended.push_back("long"); }, owner);
    // Does not tick but is not lost: the next 0.05 s bring the count to 1.05 s, and that whole
    // amount is passed on.
    Frame(1.0);
    EXPECT_EQ(ticks, 0) << "exactly one second does not tick";
    Frame(0.05); // tick 1: 1.05 s counted
    EXPECT_EQ(ticks, 1);
    Frame(1.05); // tick 2: 2.1 s
    // The 1.5 s timer had 0.45 s left after the first tick, so it ends on the second, at 2.1 s.
    EXPECT_EQ(ended, std::vector<std::string>{"short"});
    Frame(1.05); // tick 3: 3.15 s
    EXPECT_EQ(ended, (std::vector<std::string>{"short", "long"}));
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimeControllerTest, TimersRunWhilePausedAndAnOwnerlessTimerEndsSilently) {
    // The timers follow the fake clock, so a time scale of zero does not hold them up.
    world.timeScale = 0;
    auto* owner = Engine::GameObject::Create("enemy");
    Timer& timer = controller.StartTimer(
        2.0f, [this] { ended.push_back("over"); }, owner);
    std::vector<double> left;
    timer.OnTimeTick = [&left](Timer::TimeSpan span) { left.push_back(span.count()); };
    Engine::Destroy(owner);
    world.Tick();
    Frame(1.25);
    Frame(1.25);
    Frame(1.25);
    EXPECT_EQ(ticks, 3);
    // 2 - 1.25 = 0.75, then 0.75 - 1.25 = -0.5, which ends the timer. These values are exact in
    // binary, so they can be compared directly.
    EXPECT_EQ(left, (std::vector<double>{0.75, -0.5})) << "ticks stop once the timer has finished";
    EXPECT_TRUE(ended.empty());
}

TEST_F(TimeControllerTest, ATimerStartedByAFinishingOneWaitsForTheNextTick) {
    auto* owner = Engine::GameObject::Create("enemy");
    controller.StartTimer(
        0.5f,
        [&] {
            ended.push_back("first");
            // Its 0.5 s would fit into the 1.1 s of the running tick, but it starts counting only
            // with the next one.
            controller.StartTimer(
                0.5f, [this] { ended.push_back("second"); }, owner);
        },
        owner);
    Frame(1.1);
    EXPECT_EQ(ended, std::vector<std::string>{"first"});
    Frame(1.1);
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

} // namespace
