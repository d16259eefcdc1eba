/*
 * Checks tweens through their handles: what value they write on a given tick, when their
 * completion runs, and how they end, be it by finishing, by Kill or Complete, with their target,
 * or through an exception. Durations come out as whole ticks of 1/60 s, so expected values can be
 * worked out by hand. Tests with a case table reuse one transform and put it back to its start
 * value before each case. The last test runs a world of its own to show that World advances tweens
 * too.
 */
#include "TweenFixture.h"

#include "engine/Random.h"
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Engine;
using TweenTesting::FakeGauge;
using TweenTesting::FakeSprite;

namespace {

using TweenTest = TweenTesting::TweenFixture;

// One second is 60 ticks at normal speed. At time scale 6 each tick counts as 6/60 s, so a scaled
// tween is halfway after 5 ticks and done after 10. At scale 0 the scaled one stands still while
// the unscaled one still takes 60.
TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    struct Case {
        float timeScale;
        bool unscaled;
        int halfTick; // tick at which the value is halfway; -1: never
        int doneTick; // tick that completes it; -1: never
    };
    const Case cases[] = {
        {1, false, 30, 60}, {6, false, 5, 10}, {0, false, -1, -1}, {0, true, 30, 60}, {6, true, 30, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << (c.unscaled ? ", unscaled" : ""));
        // The case at scale 0 leaves its tween unfinished; without the clear it would stay in the
        // runner and could write to the same transform during the next case.
        runner.Clear();
        tick = 0;
        transform.SetLocalPosition({0, 0, 0});
        int completions = 0;
        int completedOn = -1;
        Tween::LocalMove(transform, {10, 0, 0}, 1)
            .SetEase(Ease::Linear)
            .SetUpdate(c.unscaled)
            .OnComplete([&] {
                ++completions;
                completedOn = tick + 1;
            });
        // Runs to 120, twice the longest duration, so a second completion would be counted.
        for (int t = 1; t <= 120; ++t) {
            Ticks(1, c.timeScale);
            if (t == c.halfTick) {
                EXPECT_NEAR(X(), 5, 1e-3);
            }
            if (t == c.doneTick) {
                EXPECT_EQ(X(), 10.0f) << "exactly the end value on the completing tick";
            }
        }
        EXPECT_EQ(completedOn, c.doneTick);
        EXPECT_EQ(completions, c.doneTick < 0 ? 0 : 1);
        if (c.doneTick < 0) {
            EXPECT_EQ(X(), 0.0f);
            // A paused tween leaves alone what others write meanwhile.
            transform.SetLocalPosition({4, 0, 0});
            Ticks(1, c.timeScale);
            EXPECT_EQ(X(), 4.0f);
        }
    }
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtItsStartWithTheDefaultEase) {
    // The delay takes 30 ticks and the move 60. The start value is read when the delay ends, so
    // the move runs from 2 and not from 0: at tick 60 it is at 2 + 8 * 0.75 = 8, and it ends at
    // tick 90.
    Tween tween = Tween::LocalMove(transform, {10, 0, 0}, 1).SetDelay(0.5f);
    RunTo(10);
    transform.SetLocalPosition({2, 0, 0}); // moved by someone else during the delay
    RunTo(29);
    EXPECT_EQ(X(), 2.0f);
    // During the delay the handle is active but not yet playing.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    RunTo(60); // half of the duration: OutQuad is at 0.75
    EXPECT_NEAR(X(), 2 + 8 * 0.75f, 1e-3);
    EXPECT_TRUE(tween.IsPlaying());
    RunTo(90);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Each repetition takes 30 ticks at 0.3 a tick. Tick 40 is 10 ticks into the second one: yoyo is
// on its way back at 9 - 3 = 6, restart is at 3 again. Tick 599 is 29 ticks into the twentieth,
// which gives 29 * 0.3 = 8.7.
TEST_F(TweenTest, LoopsRestartOrRunBackAndEndlessOnesNeverComplete) {
    struct Checkpoint {
        int tick;
        float x;
    };
    struct Case {
        // -1 repeats without end. On a boundary the repetition just finished still counts, so
        // restart shows 9 at tick 30 and not 0.
        int loops;
        LoopType type;
        std::vector<Checkpoint> checkpoints;
        int doneTick; // -1: never
    };
    // 0 -> 9 over 30 ticks, linear.
    const Case cases[] = {
        {2, LoopType::Yoyo, {{10, 3}, {30, 9}, {40, 6}, {50, 3}, {60, 0}}, 60},
        {2, LoopType::Restart, {{10, 3}, {30, 9}, {40, 3}, {60, 9}}, 60},
        {3, LoopType::Yoyo, {{40, 6}, {70, 3}, {90, 9}}, 90},
        {-1, LoopType::Yoyo, {{40, 6}, {70, 3}, {100, 6}, {600, 0}}, -1},
        {-1, LoopType::Restart, {{40, 3}, {70, 3}, {599, 8.7f}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, " << (c.type == LoopType::Yoyo ? "yoyo" : "restart"));
        runner.Clear();
        tick = 0;
        transform.SetLocalPosition({0, 0, 0});
        int completedOn = -1;
        Tween tween = Tween::LocalMove(transform, {9, 0, 0}, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { completedOn = tick + 1; });
        for (const Checkpoint& point : c.checkpoints) {
            RunTo(point.tick);
            EXPECT_NEAR(X(), point.x, 1e-3) << "tick " << point.tick;
        }
        // After a checkpoint at 600 this runs nothing. For the finite cases the extra ticks show
        // that no later completion overwrites completedOn.
        RunTo(600);
        EXPECT_EQ(completedOn, c.doneTick);
        EXPECT_EQ(tween.IsActive(), c.doneTick < 0);
    }
}

// With 60 ticks for u from 0 to 1 the extremes fall on samples: tick 3 is u = 0.05 with 0.95 * 1,
// tick 9 is u = 0.15 with 0.85 * -1, which elasticity 0.5 halves to -0.425. For vibrato 0, tick 22
// is the one nearest to 0.365.
TEST_F(TweenTest, PunchSwingsByTheFormulaAndEndsExactlyAtTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
        float peak;   // largest offset in units of the punch
        float trough; // lowest
    };
    // (1 - u) sin(max(1, v) pi u), negative lobes times the elasticity: for v = 10 the first crest
    // is at u = 0.05 and the first trough at 0.15; v = 0 swells once, highest near u = 0.365.
    const Case cases[] = {{10, 1, 0.95f, -0.85f}, {10, 0.5f, 0.95f, -0.425f}, {0, 1, 0.579f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << ", elasticity " << c.elasticity);
        runner.Clear();
        tick = 0;
        const Vector3 start{1, 2, 1};
        transform.SetLocalScale(start);
        int completions = 0;
        // The ease is ignored by a punch.
        Tween::PunchScale(transform, {0.5f, 1, 0}, 1, c.vibrato, c.elasticity)
            .SetEase(Ease::InCubic)
            .OnComplete([&] { ++completions; });
        float peak = 0, trough = 0;
        // Stops at tick 59, because the sixtieth completes the tween and must give the start
        // exactly.
        for (int t = 1; t < 60; ++t) {
            Ticks(1);
            const Vector3 s = transform.GetLocalScale();
            // The punch is 1 on y and 0.5 on x, so each offset divided by its own punch must give
            // the same swing. For the same reason the y offset can serve directly as peak and
            // trough in units of the punch.
            EXPECT_NEAR((s.y - start.y) / 1, (s.x - start.x) / 0.5f, 1e-4) << "one swing for every axis";
            peak = std::max(peak, s.y - start.y);
            trough = std::min(trough, s.y - start.y);
        }
        EXPECT_NEAR(peak, c.peak, 0.01);
        EXPECT_NEAR(trough, c.trough, 0.01);
        Ticks(1);
        EXPECT_EQ(transform.GetLocalScale(), start);
        EXPECT_EQ(completions, 1);
    }
}

// Consecutive offsets must point at least 180 - randomness degrees apart: with 0 each is opposite
// to the one before, with 90 the turn is at least a right angle. Fading scales offset i by 1 - (i
// + 1) / 6, so the five lengths run from 0.2 * 5/6 = 0.167 down to 0.2 / 6 = 0.033.
TEST_F(TweenTest, ShakeVisitsOffsetsOfTheStrengthTurnedByTheRandomnessAndEndsAtTheStart) {
    struct Case {
        bool fadeOut;
        float randomness;
    };
    const Case cases[] = {{false, 0}, {false, 90}, {true, 90}, {true, 30}};
    const float strength = 0.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.fadeOut ? "fading" : "steady") << ", randomness " << c.randomness);
        runner.Clear();
        tick = 0;
        // Fixes the random sequence, so a case sees the same offsets on each run.
        Random::Seed(11);
        const Vector3 start{1, 1, 1};
        transform.SetLocalScale(start);
        // 10 a second for 0.5 s: five offsets and the way back, one slice of five ticks each.
        Tween::ShakeScale(transform, strength, 0.5f, 10, c.randomness, c.fadeOut);
        std::vector<Vector3> offsets;
        for (int t = 1; t < 30; ++t) {
            Ticks(1);
            const Vector3 offset = transform.GetLocalScale() - start;
            EXPECT_EQ(offset.z, 0.0f);
            EXPECT_LE(offset.Magnitude(), strength + 1e-5f);
            // Slices end on ticks 5, 10, 15, 20 and 25, where the scale has reached an offset. On
            // the ticks between, just the upper bound and the untouched z are checked.
            if (t % 5 == 0) offsets.push_back(offset);
        }
        ASSERT_EQ(offsets.size(), 5u);
        for (size_t i = 0; i < offsets.size(); ++i) {
            const float expected = c.fadeOut ? strength * (1 - static_cast<float>(i + 1) / 6) : strength;
            EXPECT_NEAR(offsets[i].Magnitude(), expected, 1e-4) << "offset " << i;
            // The first offset has no predecessor to measure a turn against.
            if (i == 0) continue;
            const Vector3 a = offsets[i - 1], b = offsets[i];
            // Rounding can push the cosine just past 1 or -1, where acos gives NaN. Opposite
            // offsets sit right at that edge, hence the clamp.
            const float turn =
                std::acos(std::clamp((a.x * b.x + a.y * b.y) / (a.Magnitude() * b.Magnitude()), -1.0f, 1.0f));
            EXPECT_GE(turn * Mathf::Rad2Deg, 180 - c.randomness - 0.05f) << "offset " << i;
        }
        Ticks(1);
        EXPECT_EQ(transform.GetLocalScale(), start);
    }
}

// The crests fall on tick 30 for one jump, on 15 and 45 for two, and on 10, 30 and 50 for three,
// so each is sampled and the highest sample comes out at the height of 1.
TEST_F(TweenTest, JumpHopsItsCountAtTheHeightAndLandsOnTheTarget) {
    for (int jumps : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << jumps << " jumps");
        runner.Clear();
        tick = 0;
        transform.SetLocalPosition({0, 0, 0});
        const Vector3 target{4, 0.5f, 0};
        Tween::LocalJump(transform, target, 1, jumps, 1).SetEase(Ease::Linear);
        // Starts with the height before the first tick, so the sample of tick 1 has a left
        // neighbour to compare with.
        std::vector<float> ys{0};
        for (int t = 1; t <= 60; ++t) {
            Ticks(1);
            const Vector3 p = transform.GetLocalPosition();
            ys.push_back(p.y - target.y * static_cast<float>(t) / 60); // the hop over the straight path
            EXPECT_NEAR(p.x, 4.0f * static_cast<float>(t) / 60, 1e-4);
        }
        int crests = 0;
        // Strict on the left and lax on the right, so a crest shared by two equal samples counts
        // once.
        for (size_t i = 1; i + 1 < ys.size(); ++i)
            if (ys[i] > ys[i - 1] && ys[i] >= ys[i + 1]) ++crests;
        EXPECT_EQ(crests, jumps);
        EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 1, 0.01);
        EXPECT_EQ(transform.GetLocalPosition(), target);
    }
}

// Angles are not wrapped while turning: 350 to 10 passes 360 and ends at 370. A target exactly one
// turn away makes the whole turn, forward for 90 to 450 and back for 0 to -360, while 0 to 270
// goes back by 90. A half turn goes forward both ways, so 180 to 0 ends at 360.
TEST_F(TweenTest, RotateTakesTheShortestWayAndAFullTurnWhenTheTargetIsTheStart) {
    struct Case {
        float start, target, turn;
    };
    const Case cases[] = {{350, 10, 20},  {10, 350, -20}, {0, 360, 360}, {0, -360, -360},
                          {90, 450, 360}, {0, 180, 180},  {180, 0, 180}, {0, 270, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        runner.Clear();
        transform.SetRotation(c.start);
        Tween::Rotate(transform, c.target, 1).SetEase(Ease::Linear);
        Ticks(30);
        EXPECT_NEAR(transform.GetRotation(), c.start + c.turn / 2, 1e-3);
        Ticks(30);
        EXPECT_NEAR(transform.GetRotation(), c.start + c.turn, 1e-3);
    }
}

// The parent is turned by 30 degrees, so the two spaces differ: a world rotation of 90 is 60
// locally, and a local rotation of 90 is 120 in the world. The world move of child must also
// arrive while its rotation is tweened alongside.
TEST_F(TweenTest, WorldAndLocalTweensWorkInTheirOwnSpace) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(30);
    Transform& child = GameObject::Create("child", &parent->GetTransform())->GetTransform();
    Transform& other = GameObject::Create("other", &parent->GetTransform())->GetTransform();

    Tween::Move(child, {10, 3, 0}, 0.5f);
    Tween::Rotate(child, 90, 0.5f);
    Tween::LocalMove(other, {1, 0, 0}, 0.5f);
    Tween::LocalRotate(other, 90, 0.5f);
    Ticks(30);
    EXPECT_NEAR(child.GetPosition().x, 10, 1e-4);
    EXPECT_NEAR(child.GetPosition().y, 3, 1e-4);
    EXPECT_NEAR(child.GetRotation(), 90, 1e-4);
    EXPECT_NEAR(child.GetLocalRotation(), 60, 1e-4);
    EXPECT_EQ(other.GetLocalPosition(), Vector3(1, 0, 0));
    EXPECT_NEAR(other.GetRotation(), 120, 1e-4);
}

// After 15 of 30 ticks each linear tween is halfway: the sprite's alpha from 1 to 0 is at 0.5, the
// label's blue from 0 to 0.5 at 0.25, and the gauge from its default 1 to 0.25 at 0.625.
TEST_F(TweenTest, ColourFadeAndFillReachTheirTargetsAndFadeKeepsTheColour) {
    auto* sprite = object->AddComponent<FakeSprite>();
    auto* label = object->AddComponent<FakeSprite>();
    auto* gauge = object->AddComponent<FakeGauge>();
    sprite->color = Color(1, 0.5f, 0, 1);
    label->color = Color(0, 0, 0, 1);
    Tween::Fade(*sprite, 0, 0.5f).SetEase(Ease::Linear);
    Tween::ColorTo(*label, Color(1, 1, 0.5f, 0.5f), 0.5f).SetEase(Ease::Linear);
    Tween::Fill(*gauge, 0.25f, 0.5f).SetEase(Ease::Linear);
    Ticks(15);
    EXPECT_EQ(sprite->color.r, 1.0f);
    EXPECT_EQ(sprite->color.g, 0.5f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(label->color.b, 0.25f, 1e-4);
    EXPECT_NEAR(label->color.a, 0.75f, 1e-4);
    EXPECT_NEAR(gauge->fill, 0.625f, 1e-4);
    Ticks(15);
    EXPECT_EQ(sprite->color, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(label->color, Color(1, 1, 0.5f, 0.5f));
    EXPECT_EQ(gauge->fill, 0.25f);
}

TEST_F(TweenTest, FadeOnAComponentWithoutColourIsRefusedWithAnError) {
    // FakeGauge is a component but not Tinted, so the call compiles and the refusal comes at run
    // time, as an inactive handle and one error line that holds the object's name.
    auto* gauge = object->AddComponent<FakeGauge>();
    Tween tween = Tween::Fade(*gauge, 0, 1);
    EXPECT_FALSE(tween.IsActive());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("target"), std::string::npos) << errors[0];
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
    int completions = 0;
    Tween killed =
        Tween::LocalMove(transform, {9, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // 20 of 60 ticks bring the value to 9 * 20/60 = 3, where the kill leaves it.
    Ticks(20);
    killed.Kill();
    Ticks(60);
    EXPECT_NEAR(X(), 3, 1e-3);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(completions, 0);

    // The delay takes 12 of the ticks run. After 80 ticks 68 have been played, which is in the
    // second repetition, so yoyo ends at 0; after 190 it is 178, in the third, so it ends at 9.
    // With 0 ticks Complete skips the whole delay as well.
    struct Case {
        int loops;
        LoopType type;
        int ticksBefore;
        float end;
    };
    // From 0 to 9; endless loops complete at the end of the repetition under way.
    const Case cases[] = {{1, LoopType::Restart, 20, 9},  {2, LoopType::Yoyo, 20, 0},
                          {-1, LoopType::Restart, 80, 9}, {-1, LoopType::Yoyo, 80, 0},
                          {-1, LoopType::Yoyo, 190, 9},   {1, LoopType::Restart, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops after " << c.ticksBefore << " ticks");
        transform.SetLocalPosition({0, 0, 0});
        completions = 0;
        Tween tween = Tween::LocalMove(transform, {9, 0, 0}, 1)
                          .SetDelay(0.2f)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        Ticks(c.ticksBefore);
        tween.Complete();
        EXPECT_EQ(X(), c.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        // Completing a finished tween again must neither repeat the completion nor move the value.
        tween.Complete();
        Ticks(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(X(), c.end);
    }
}

// Four ways of losing the target: its object, that object's parent, the tinted component itself,
// or the owner passed to To, whose value is a plain variable that outlives it. In none of them may
// the completion run, not even through a later Complete.
TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    for (const char* destroyed : {"object", "parent", "component", "owner"}) {
        SCOPED_TRACE(destroyed);
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", &parent->GetTransform());
        auto* sprite = child->AddComponent<FakeSprite>();
        int completions = 0;
        float volume = 0;
        const std::string what = destroyed;
        Tween tween = what == "component" ? Tween::Fade(*sprite, 0, 1)
                      : what == "owner"
                          ? Tween::To(
                                sprite, [&] { return volume; }, [&](float v) { volume = v; }, 1, 1)
                          : Tween::LocalMove(child->GetTransform(), {5, 0, 0}, 1);
        tween.OnComplete([&] { ++completions; });
        Ticks(10);
        // The casts give the branches one common pointer type.
        Object* victim = what == "parent"   ? static_cast<Object*>(parent)
                         : what == "object" ? static_cast<Object*>(child)
                                            : static_cast<Object*>(sprite);
        Destroy(victim);
        // Destroy takes effect at the end of a world tick, so the handle is checked after one.
        world.Tick();
        EXPECT_FALSE(tween.IsActive()) << "inactive as soon as the target is gone";
        Ticks(60);
        tween.Complete();
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(runner.Count(), 0u);
        // Removes the parent together with a child still under it; in the parent case both are
        // already gone.
        if (what != "parent") Destroy(parent);
        world.Tick();
    }
}

// 0.3 s is 18 ticks. The second fade is made during tick 18 and first moves on tick 19, so the
// alpha is still exactly 1 after 18, and it completes on 18 + 18 = 36.
TEST_F(TweenTest, TweenMadeInACompletionStartsOnTheNextTick) {
    // Fade in, then out again from the completion: the chain the spawn arrows use.
    auto* sprite = object->AddComponent<FakeSprite>();
    sprite->color.a = 0;
    int outDoneOn = -1;
    Tween::Fade(*sprite, 1, 0.3f).OnComplete([&] {
        Tween::Fade(*sprite, 0, 0.3f).OnComplete([&] { outDoneOn = tick + 1; });
    });
    RunTo(18);
    EXPECT_EQ(sprite->color.a, 1.0f);
    RunTo(19);
    EXPECT_LT(sprite->color.a, 1.0f);
    RunTo(40);
    EXPECT_EQ(outDoneOn, 36);
    EXPECT_EQ(sprite->color.a, 0.0f);
}

TEST_F(TweenTest, StaleHandlesReachNothing) {
    // 0.1 s is 6 ticks, so after 10 the tween has finished and its handle is stale.
    Tween first = Tween::LocalMove(transform, {1, 0, 0}, 0.1f);
    Ticks(10);
    ASSERT_FALSE(first.IsActive());
    // The new tween may take the finished one's slot; the old handle must not reach it.
    Tween second = Tween::LocalMove(transform, {5, 0, 0}, 1).SetEase(Ease::Linear);
    first.Kill();
    // Had these calls reached second, the delay of 3 s would keep it from arriving at 5 within 60
    // ticks, and the endless loops would keep it active.
    first.SetDelay(3).SetLoops(-1).OnComplete([] { FAIL() << "stale handle reached a new tween"; });
    Ticks(60);
    EXPECT_EQ(X(), 5.0f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

// The setter throws on tick 1 and the first completion on tick 30, which fixes the order of the
// two error lines. The second move completes on the same tick as the failing one, and its
// completion must still run.
TEST_F(TweenTest, ThrowingCallbacksAndAccessorsLogOneLineAndTheRestGoesOn) {
    int others = 0;
    Tween::LocalMove(transform, {1, 0, 0}, 0.5f).OnComplete([] {
        throw std::runtime_error("completion broke");
    });
    Tween::LocalMove(transform, {1, 0, 0}, 0.5f).OnComplete([&] { ++others; });
    int sets = 0;
    // The null owner ties the tween to no object, so here it is the exception that ends it, long
    // before its 60 ticks are over.
    Tween broken = Tween::To(
        nullptr, [] { return 0.0f; },
        [&](float) {
            ++sets;
            throw std::runtime_error("setter broke");
        },
        1, 1);
    Ticks(60);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(sets, 1) << "a tween whose setter throws stops";
    EXPECT_FALSE(broken.IsActive());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("setter broke"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("completion broke"), std::string::npos) << errors[1];
}

} // namespace

// Kept off the fixture so that the world's own tick drives the tween. At time scale 6 five ticks
// make 0.5 s, which is halfway at 3, and five more finish it.
TEST(TweenWorldTest, TheWorldAdvancesTweensEveryTickOnScaledTime) {
    Engine::World world;
    Engine::GameObject* g = Engine::GameObject::Create("mover");
    bool done = false;
    Engine::Tween::LocalMove(g->GetTransform(), {6, 0, 0}, 1.0f)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([&] { done = true; });
    world.timeScale = 6;
    world.Run(5);
    EXPECT_NEAR(g->GetTransform().GetLocalPosition().x, 3.0f, 1e-4);
    EXPECT_FALSE(done);
    world.Run(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(g->GetTransform().GetLocalPosition().x, 6.0f);
}
