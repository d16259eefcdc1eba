/*
 * Drives an Animator through a World tick by tick and checks the frames, states and events that
 * come out. All tests but the shared-states one build a Fixture, set triggers or parameters,
 * advance with Run and read the animator back, so a trigger shows only after the next Run. Frames
 * last six ticks and the tick that enters a state already counts as one: at normal speed, a state
 * entered on tick t reaches frame k, for k above 0, on tick t + 6k - 1.
 */
#include "engine/Animator.h"
#include "engine/AnimatedSprite.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

class Recorder final : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name) override {
        // The name is copied into a string because the record outlives the call, and the frame
        // count beside it lets a test check the tick as well as the order.
        heard.emplace_back(std::string(name), Time::FrameCount());
    }
    std::vector<std::pair<std::string, int64_t>> heard;
};

// Numbers the frames from 0 after the prefix, so a sprite name tells both clip and frame: prefix
// "run1_" with count 4 gives run1_0 to run1_3. A count of 0 leaves the clip without frames, which
// BadStatesAreRefused needs.
AnimationClip Frames(const std::string& prefix, int count, bool loop,
                     std::vector<AnimationEvent> events = {}) {
    AnimationClip clip;
    for (int i = 0; i < count; ++i)
        clip.frames.push_back(prefix + std::to_string(i));
    clip.secondsPerFrame = 0.1f; // six ticks
    clip.loop = loop;
    clip.events = std::move(events);
    return clip;
}

// An enemy-like animator: idle, a run with three variants, an attack that returns to idle, a held death.
struct Fixture {
    Fixture() {
        animator->AddState({"idle", {Frames("idle", 2, true)}, "", ""});
        // The third field names the integer parameter that picks among the clips; the fourth, used
        // by attack, names the state to enter when the clip ends.
        animator->AddState({"run",
                            {Frames("run0_", 4, true), Frames("run1_", 4, true), Frames("run2_", 4, true)},
                            "anim_var",
                            ""});
        animator->AddState(
            {"attack", {Frames("attack", 3, false, {{0, "start"}, {2, "release"}})}, "", "idle"});
        animator->AddState({"die", {Frames("die", 3, false, {{2, "dead"}})}, "", ""});
        // Triggers come after the states, since AddTrigger throws for a state that has not been
        // added.
        for (const char* name : {"run", "attack", "die"})
            animator->AddTrigger(name, name);
    }

    // Members are initialised in this order, so the object exists before its components are added
    // and the animator before the constructor body uses it.
    World world;
    GameObject* object = GameObject::Create("enemy");
    Animator* animator = object->AddComponent<Animator>();
    Recorder* recorder = object->AddComponent<Recorder>();
};

TEST(AnimatorTest, TriggerSwitchesOnTheNextUpdateAndAttackReturnsToIdle) {
    Fixture f;
    f.world.Run(7);
    EXPECT_EQ(f.animator->CurrentSprite(), "idle1");
    f.animator->SetTrigger("attack");
    f.animator->SetTrigger("jump"); // unknown: ignored
    EXPECT_EQ(f.animator->CurrentStateName(), "idle");
    f.world.Run(1);
    EXPECT_EQ(f.animator->CurrentStateName(), "attack");
    EXPECT_EQ(f.animator->CurrentSprite(), "attack0");
    f.world.Run(17); // three frames of six ticks, the first begun on the trigger's tick
    EXPECT_EQ(f.animator->CurrentSprite(), "idle0");
    EXPECT_EQ(f.animator->CurrentStateName(), "idle");
    // Attack is entered on tick 8, so frame 2 and its "release" fall on 8 + 12 - 1 = 19, and its
    // 18 ticks are up on tick 25, the last one run.
    const std::vector<std::pair<std::string, int64_t>> expected{{"start", 8}, {"release", 19}};
    EXPECT_EQ(f.recorder->heard, expected);
}

TEST(AnimatorTest, AnimatedSpriteDrawsTheFrameShownThisTick) {
    Fixture f;
    auto* sprite = f.object->AddComponent<SpriteRenderer>(Sprite("still.svg"));
    f.object->AddComponent<AnimatedSprite>();
    f.world.Run(1);
    EXPECT_EQ(sprite->GetSprite().path, "idle0");
    f.animator->SetTrigger("run");
    f.world.Run(1);
    EXPECT_EQ(sprite->GetSprite().path, "run0_0") << "the trigger's own tick already shows the new state";
    // With the trigger's tick this makes seven ticks in run, one past the start of frame 1.
    f.world.Run(6);
    EXPECT_EQ(sprite->GetSprite().path, f.animator->CurrentSprite());
    EXPECT_EQ(sprite->GetSprite().path, "run0_1");
}

TEST(AnimatorTest, IntegerParameterPicksTheVariant) {
    const struct {
        int value;
        const char* sprite;
    } cases[] = {{0, "run0_0"}, {1, "run1_0"}, {2, "run2_0"}, {7, "run2_0"}, {-3, "run0_0"}};
    // Values outside the three variants go to the nearest end: 7 plays the last and -3 the first.
    // Each case gets a fresh fixture, so no parameter or state carries over.
    for (const auto& c : cases) {
        Fixture f;
        f.animator->SetInteger("anim_var", c.value);
        f.animator->SetTrigger("run");
        f.world.Run(1);
        EXPECT_EQ(f.animator->CurrentSprite(), c.sprite) << "anim_var " << c.value;
    }
    Fixture f;
    f.animator->SetTrigger("run");
    f.world.Run(7);
    // Nothing runs between this call and the check, so the new variant must show at once.
    f.animator->SetInteger("anim_var", 1);
    EXPECT_EQ(f.animator->CurrentSprite(), "run1_1") << "the playing state follows, keeping its frame";
    EXPECT_EQ(f.animator->GetInteger("anim_var"), 1);
}

TEST(AnimatorTest, SpeedScalesPlaybackAndZeroFreezes) {
    const struct {
        float speed;
        int ticks;
        int frame;
    } cases[] = {{1, 12, 2}, {2, 6, 2}, {0.5f, 12, 1}, {0, 600, 0}, {-1, 600, 0}};
    // Speed multiplies the ticks played: 6 ticks at speed 2 count as 12 and reach frame 2, while
    // 12 at 0.5 count as 6 and reach frame 1.
    for (const auto& c : cases) {
        Fixture f;
        f.animator->SetSpeed(c.speed);
        f.animator->SetTrigger("run");
        f.world.Run(c.ticks);
        EXPECT_EQ(f.animator->CurrentFrameIndex(), c.frame) << "speed " << c.speed;
    }
}

TEST(AnimatorTest, EventsFireOncePerPassAndHeldClipsStayOnTheirLastFrame) {
    Fixture f;
    f.animator->AddState({"loop", {Frames("loop", 4, true, {{0, "begin"}, {2, "middle"}})}, "", ""});
    f.animator->AddTrigger("loop", "loop");
    f.animator->SetTrigger("loop");
    f.world.Run(48); // two passes of 24 ticks, the second ending on tick 48
    // Only the first "begin" falls on the entering tick; later ones come when a pass of 24 ticks
    // wraps to frame 0, on ticks 24 and 48.
    const std::vector<std::pair<std::string, int64_t>> loopEvents{
        {"begin", 1}, {"middle", 12}, {"begin", 24}, {"middle", 36}, {"begin", 48}};
    EXPECT_EQ(f.recorder->heard, loopEvents);

    f.recorder->heard.clear();
    f.animator->SetTrigger("die");
    f.world.Run(300);
    EXPECT_EQ(f.animator->CurrentSprite(), "die2");
    // Die is entered on tick 49, so frame 2 comes on 49 + 12 - 1 = 60. The clip then holds that
    // frame, and the remaining ticks must not fire the event again.
    const std::vector<std::pair<std::string, int64_t>> dieEvents{{"dead", 60}};
    EXPECT_EQ(f.recorder->heard, dieEvents);
}

TEST(AnimatorTest, BadStatesAreRefused) {
    Fixture f;
    // Refused in turn: a name already taken, a state without clips, a clip without frames, and a
    // trigger to an unknown state.
    EXPECT_THROW(f.animator->AddState({"idle", {Frames("x", 1, true)}, "", ""}), std::invalid_argument);
    EXPECT_THROW(f.animator->AddState({"empty", {}, "", ""}), std::invalid_argument);
    EXPECT_THROW(f.animator->AddState({"still", {Frames("x", 0, true)}, "", ""}), std::invalid_argument);
    EXPECT_THROW(f.animator->AddTrigger("fly", "flying"), std::invalid_argument);
}

// Animators of one kind play one shared set of states, each at its own pace and in its own state; one that
// adds a state adds it to a copy of its own, and the others go on as they were.
TEST(AnimatorTest, AnimatorsSharingStatesPlayThemApartAndAddingToThemMakesACopy) {
    World world;
    // The test keeps its own pointer to the set so that it can check, after an animator adds to
    // it, that the set still has two states.
    auto kind = std::make_shared<AnimatorStates>();
    kind->AddState({"idle", {Frames("idle", 2, true)}, "", ""});
    kind->AddState({"run", {Frames("run", 4, true)}, "", ""});
    kind->AddTrigger("run", "run");
    Animator* first = GameObject::Create("first")->AddComponent<Animator>();
    Animator* second = GameObject::Create("second")->AddComponent<Animator>();
    first->UseStates(kind);
    second->UseStates(kind);
    EXPECT_EQ(first->CurrentSprite(), "idle0") << "a shared set starts at its first state";
    first->SetTrigger("run");
    world.Run(7);
    EXPECT_EQ(first->CurrentSprite(), "run1");
    EXPECT_EQ(second->CurrentSprite(), "idle1");

    // This is where the second animator leaves the shared set; it is in idle at frame 1, and
    // adding a state must not restart it.
    second->AddState({"die", {Frames("die", 1, false)}, "", ""});
    second->AddTrigger("die", "die");
    EXPECT_EQ(kind->States().size(), 2u) << "the shared set is never changed";
    EXPECT_EQ(second->CurrentSprite(), "idle1") << "the copy goes on where the shared set was";
    first->SetTrigger("die"); // not in the shared set: ignored
    second->SetTrigger("die");
    world.Run(1);
    EXPECT_EQ(first->CurrentStateName(), "run");
    EXPECT_EQ(second->CurrentSprite(), "die0");
    second->SetTrigger("run");
    world.Run(1);
    EXPECT_EQ(second->CurrentSprite(), "run0") << "the copy keeps the shared set's triggers";
}

} // namespace
