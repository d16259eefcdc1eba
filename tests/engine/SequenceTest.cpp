/*
 * Builds tween sequences and checks positions, alpha and callback times at chosen ticks. A
 * sequence places its tweens, gaps and callbacks on one timeline, and the fixture's helpers move
 * that timeline forward 60 ticks to the second. The tables give the expected values for different
 * time scales and loop modes; the later tests cover killing, completing early, a destroyed target
 * and a throwing callback. Linear easing is used wherever a value is checked halfway, so that it
 * can be worked out by simple proportion.
 */
#include "TweenFixture.h"

#include "engine/Sequence.h"
#include "engine/Tween.h"

#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using TweenTesting::FakeSprite;

namespace {

using SequenceTest = TweenTesting::TweenFixture;
using Marks = std::vector<std::pair<std::string, int>>;

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksKeepTheirTimes) {
    struct Checkpoint {
        int tick;
        float x, alpha;
    };
    struct Case {
        float timeScale;
        bool unscaled;
        std::vector<Checkpoint> checkpoints;
        Marks marks;
    };
    // x: 0 -> 1 over [0, 0.5]; alpha: 1 -> 0 over [0, 0.25]; nothing until 1.0; then x: 1 -> 3 over
    // [1.25, 1.75] (its own delay counts on the timeline); callbacks at 0.25 and 1.0.
    const Case cases[] = {
        {1,
         false,
         {{15, 0.5f, 0}, {30, 1, 0}, {75, 1, 0}, {90, 2, 0}, {105, 3, 0}},
         {{"quarter", 15}, {"interval", 60}, {"done", 105}}},
        {0,
         true,
         {{15, 0.5f, 0}, {30, 1, 0}, {75, 1, 0}, {90, 2, 0}, {105, 3, 0}},
         {{"quarter", 15}, {"interval", 60}, {"done", 105}}},
        {6, false, {{5, 1, 0}, {15, 2, 0}, {18, 3, 0}}, {{"quarter", 3}, {"interval", 10}, {"done", 18}}},
    };
    auto* sprite = object->AddComponent<FakeSprite>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << (c.unscaled ? ", unscaled" : ""));
        // The cases share one runner, transform and sprite, so each starts by dropping old tweens
        // and restoring the tick count, position and alpha.
        runner.Clear();
        tick = 0;
        transform.SetLocalPosition({0, 0, 0});
        sprite->color.a = 1;
        Marks marks;
        auto mark = [&](const char* what) {
            // The callback runs during a tick that `tick` does not count yet, hence the + 1.
            // `marks` is captured by reference and outlives the runs below.
            return [&marks, this, what] { marks.emplace_back(what, tick + 1); };
        };
        // `Join` starts the fade together with the move before it, so the interval begins at 0.5,
        // where the longer of the two ends. `InsertCallback` takes an absolute time, which is why
        // it can be added last and still fire first.
        Sequence::Create()
            .Append(Tween::LocalMove(transform, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
            .Join(Tween::Fade(*sprite, 0, 0.25f).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback(mark("interval"))
            .Append(Tween::LocalMove(transform, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
            .InsertCallback(0.25f, mark("quarter"))
            .SetUpdate(c.unscaled)
            .OnComplete(mark("done"));
        for (const Checkpoint& point : c.checkpoints) {
            RunTo(point.tick, c.timeScale);
            EXPECT_NEAR(X(), point.x, 1e-3) << "tick " << point.tick;
            EXPECT_NEAR(sprite->color.a, point.alpha, 1e-4) << "tick " << point.tick;
        }
        // Runs well past the end to show that no callback fires twice and that the finished
        // sequence leaves the runner.
        RunTo(200, c.timeScale);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(X(), 3.0f);
        EXPECT_EQ(runner.Count(), 0u);
    }
}

TEST_F(SequenceTest, LoopsRestartFromTheBeginningOrPlayBackwards) {
    struct Checkpoint {
        int tick;
        float x;
    };
    struct Case {
        int loops;
        LoopType type;
        std::vector<Checkpoint> checkpoints;
        int endCalls, startCalls; // after 240 ticks
        bool active;
    };
    // x: 0 -> 1 over [0, 0.5], then 1 -> 3 over [0.5, 1]; a callback at each end of the timeline.
    const Case cases[] = {
        {2, LoopType::Yoyo, {{30, 1}, {60, 3}, {75, 2}, {105, 0.5f}, {120, 0}}, 1, 2, false},
        {2, LoopType::Restart, {{60, 3}, {61, 1.0f / 30}, {75, 0.5f}, {105, 2}, {120, 3}}, 2, 2, false},
        {-1, LoopType::Yoyo, {{60, 3}, {90, 1}, {150, 1}, {240, 0}}, 2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, " << (c.type == LoopType::Yoyo ? "yoyo" : "restart"));
        runner.Clear();
        tick = 0;
        transform.SetLocalPosition({0, 0, 0});
        int endCalls = 0, startCalls = 0;
        Sequence sequence = Sequence::Create()
                                .Append(Tween::LocalMove(transform, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
                                .Append(Tween::LocalMove(transform, {3, 0, 0}, 0.5f).SetEase(Ease::Linear))
                                .AppendCallback([&] { ++endCalls; })
                                .InsertCallback(0, [&] { ++startCalls; })
                                .SetLoops(c.loops, c.type);
        for (const Checkpoint& point : c.checkpoints) {
            RunTo(point.tick);
            EXPECT_NEAR(X(), point.x, 1e-3) << "tick " << point.tick;
        }
        RunTo(240);
        EXPECT_EQ(endCalls, c.endCalls);
        EXPECT_EQ(startCalls, c.startCalls);
        EXPECT_EQ(sequence.IsActive(), c.active);
    }
}

TEST_F(SequenceTest, KillStopsEverythingAndCompleteRunsWhatIsLeft) {
    auto* sprite = object->AddComponent<FakeSprite>();
    int calls = 0, completions = 0;
    // Puts the target and counters back before building, so the killed and the completed run start
    // from the same state.
    auto build = [&] {
        transform.SetLocalPosition({0, 0, 0});
        sprite->color.a = 1;
        calls = completions = 0;
        return Sequence::Create()
            .Append(Tween::LocalMove(transform, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++calls; })
            .Append(Tween::Fade(*sprite, 0, 0.5f))
            .OnComplete([&] { ++completions; });
    };

    Sequence killed = build();
    Ticks(15);
    killed.Kill();
    Ticks(60);
    // Killed after 15 of 30 ticks, the move stays halfway; it is neither finished nor undone, and
    // the fade that had not begun leaves alpha at 1.
    EXPECT_NEAR(X(), 0.5f, 1e-3);
    EXPECT_EQ(sprite->color.a, 1.0f);
    EXPECT_EQ(calls + completions, 0);
    EXPECT_EQ(runner.Count(), 0u) << "its tweens die with it";

    Sequence completed = build();
    Ticks(15);
    // Does all the remaining work within the call: it ends the move, fires the callback, applies
    // the fade that had not started and reports completion, with no tick in between.
    completed.Complete();
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(SequenceTest, SequenceGoesOnWhenOneTweensTargetIsDestroyed) {
    GameObject* doomed = GameObject::Create("doomed");
    int completions = 0;
    Tween doomedMove = Tween::LocalMove(doomed->GetTransform(), {5, 0, 0}, 0.5f);
    Sequence::Create()
        .Append(doomedMove)
        .Append(Tween::LocalMove(transform, {2, 0, 0}, 0.5f))
        .OnComplete([&] { ++completions; });
    Ticks(10);
    Destroy(doomed);
    // Destruction takes hold in the course of a tick, so the handle is checked after this one.
    world.Tick();
    EXPECT_FALSE(doomedMove.IsActive());
    Ticks(50);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ThrowingCallbackLogsAndTheSequenceGoesOn) {
    int completions = 0;
    Sequence::Create()
        .AppendCallback([] { throw std::runtime_error("callback broke"); })
        .Append(Tween::LocalMove(transform, {2, 0, 0}, 0.5f))
        .OnComplete([&] { ++completions; });
    Ticks(30);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(completions, 1);
    // Exactly one error means the throwing callback is not tried again on later ticks.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("callback broke"), std::string::npos) << errors[0];
}

} // namespace
