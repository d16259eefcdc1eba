/*
 * Runs coroutines on a component inside a real `World` and checks on which tick each one resumes.
 * `StartRoutine` runs the body at once up to its first wait; after that `World::Run` moves time on
 * and resumes whatever is due. The tests record frame numbers or counts from inside the routines
 * and compare them with ticks worked out at 60 a second. They also cover how routines end: by
 * stopping, by losing their host, by deactivation or by an exception.
 */
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class Host final : public Component {};

// Members are initialised from top to bottom, so the world exists before the object is created and
// the object before its component is added.
struct Fixture {
    World world;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

// Counts once when started and once in each later tick, so n ticks leave n + 1. The counter is
// held by reference and must outlive the routine.
Routine CountEveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine WaitThenMark(double seconds, std::vector<int64_t>& marks) {
    marks.push_back(Time::FrameCount());
    co_await WaitForSeconds{seconds};
    marks.push_back(Time::FrameCount());
}

TEST(RoutineTest, ScaledWaitsResumeOnTheTickTheirTimeIsCounted) {
    struct Case {
        float timeScale;
        double seconds;
        int64_t resumeTick; // -1: never within the run
    };
    // Started on tick 0 (before the first tick): tick k has counted k ticks of scaled time.
    const Case cases[] = {{1, 1.0, 60}, {6, 1.0, 10}, {1, 0.0, 1}, {0, 0.0, 1}, {0, 1.0, -1}, {2, 0.25, 8}};
    for (const Case& c : cases) {
        Fixture f;
        f.world.timeScale = c.timeScale;
        std::vector<int64_t> marks;
        f.host->StartRoutine(WaitThenMark(c.seconds, marks));
        ASSERT_EQ(marks.size(), 1u) << "first step runs at once";
        f.world.Run(120);
        if (c.resumeTick < 0)
            EXPECT_EQ(marks.size(), 1u) << "scale " << c.timeScale;
        else
            EXPECT_EQ(marks.at(1), c.resumeTick) << "scale " << c.timeScale << " wait " << c.seconds;
    }
}

TEST(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Fixture f;
    f.world.timeScale = 0;
    int64_t resumed = 0;
    // A lambda coroutine reads its captures from the lambda object, not from its own frame, so
    // `body` is kept in a variable while the routine runs.
    auto body = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.5};
        resumed = Time::FrameCount();
    };
    f.host->StartRoutine(body());
    f.world.Run(40);
    EXPECT_EQ(resumed, 30);
}

TEST(RoutineTest, FrameUntilEndOfFrameAndNestedRoutines) {
    Fixture f;
    std::vector<std::string> steps;
    bool flag = false;
    auto child = [&]() -> Routine {
        co_await NextFrame{};
        steps.push_back("child done " + std::to_string(Time::FrameCount()));
    };
    auto parent = [&]() -> Routine {
        co_await NextFrame{};
        steps.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await EndOfFrame{};
        steps.push_back("end " + std::to_string(f.world.CurrentStep()));
        co_await EndOfFrame{};
        steps.push_back("end again " + std::to_string(Time::FrameCount()));
        co_await WaitUntil{[&] { return flag; }};
        steps.push_back("until " + std::to_string(Time::FrameCount()));
        co_await f.host->StartRoutine(child());
        steps.push_back("after child " + std::to_string(Time::FrameCount()));
    };
    f.host->StartRoutine(parent());
    // The parent passes tick 1 and its end, then the end of tick 2, because a second `EndOfFrame`
    // waits for the next tick. The flag is false through tick 3 and lets it go on at 4. The child
    // started there finishes at 5, and the parent resumes in that same tick.
    f.world.Run(3);
    flag = true;
    f.world.Run(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"frame 1", "end 8", "end again 2", "until 4", "child done 5",
                                               "after child 5"}));
}

TEST(RoutineTest, RoutinesDieWithTheirHostAndWithStopAll) {
    Fixture f;
    int counter = 0;
    RoutineHandle handle = f.host->StartRoutine(CountEveryFrame(counter));
    f.world.Run(2);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(handle.IsRunning());
    f.host->StopAllRoutines();
    EXPECT_FALSE(handle.IsRunning());
    f.world.Run(2);
    EXPECT_EQ(counter, 3);

    handle = f.host->StartRoutine(CountEveryFrame(counter));
    Destroy(f.object);
    // The host lives to the end of the tick, so its routine gets that tick's step.
    f.world.Run(3);
    // Three from before, one for the immediate first step and one for the tick in which the host
    // dies.
    EXPECT_EQ(counter, 5);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineTest, DeactivationStopsRoutinesAndInactiveHostsStartNone) {
    Fixture f;
    int counter = 0;
    f.host->StartRoutine(CountEveryFrame(counter));
    f.object->SetActive(false);
    f.world.Run(2);
    EXPECT_EQ(counter, 1);
    // On an inactive host not even the first step runs, so the counter stays at 1.
    EXPECT_FALSE(f.host->StartRoutine(CountEveryFrame(counter)).IsRunning());
    EXPECT_EQ(counter, 1);
}

TEST(RoutineTest, ThrowingRoutineEndsAlone) {
    Fixture f;
    int other = 0;
    auto bad = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("broken routine");
    };
    auto good = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++other;
        }
    };
    RoutineHandle b = f.host->StartRoutine(bad());
    f.host->StartRoutine(good());
    f.world.Run(3);
    // The exception on tick 1 ends its own routine and does not leave `Run`; the other one still
    // counts ticks 1, 2 and 3.
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(other, 3);
}

// Waiters are woken in the order they were started, whatever the order they began to wait in.
TEST(RoutineTest, RoutinesWaitingForOneGoOnInTheOrderTheyStarted) {
    Fixture f;
    std::vector<char> woken;
    // Calling a temporary lambda is fine here because it captures nothing.
    RoutineHandle awaited = f.host->StartRoutine([]() -> Routine { co_await WaitForSeconds{0.5}; }());
    auto waiter = [&](char name, int framesFirst) -> Routine {
        for (int i = 0; i < framesFirst; ++i)
            co_await NextFrame{};
        co_await awaited;
        woken.push_back(name);
    };
    // They begin to wait in the order b (at once), c (tick 1), a (tick 3). The awaited routine
    // ends at tick 30, long after all three are waiting, so the expected a, b, c can only be their
    // starting order.
    f.host->StartRoutine(waiter('a', 3));
    f.host->StartRoutine(waiter('b', 0));
    f.host->StartRoutine(waiter('c', 1));
    f.world.Run(60);
    EXPECT_EQ(woken, (std::vector<char>{'a', 'b', 'c'}));
}

} // namespace
