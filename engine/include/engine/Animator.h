#pragma once

#include "engine/Component.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimatedSprite;

/// An event placed on a frame of an animation: sent to the object's receivers when the frame shows.
struct AnimationEvent {
    int frame = 0;
    std::string name;
};

/// A frame animation: sprites (by name or index, as the drawing side knows them) shown in turn.
struct AnimationClip {
    std::vector<std::string> frames;
    float secondsPerFrame = 0.1f;
    bool loop = true; // else it holds its last frame (or goes on to the state's `next`)
    std::vector<AnimationEvent> events;
};

/// A named state of an animator: one clip, or variants of it picked by an integer parameter.
struct AnimatorState {
    std::string name;
    std::vector<AnimationClip> variants;
    std::string variantParameter; // picks variants[value], clamped to the list; empty: the first
    std::string next;             // where a clip that does not loop goes when it ends; empty: hold
};

/// An animator's states and the triggers that switch to them. Animators of one kind can share one set
/// (`Animator::UseStates`): a crowd then reads one copy of its animation data, which stays in the cache,
/// instead of a copy per figure. A shared set is never changed: an animator adding to one adds to a copy.
class AnimatorStates final {
public:
    /// Adds a state. Throws std::invalid_argument for a duplicate name, no variants, or a variant without
    /// frames or a positive frame time.
    void AddState(AnimatorState state);
    /// Makes `trigger` switch to `state`. Throws std::invalid_argument for an unknown state.
    void AddTrigger(std::string trigger, std::string_view state);

    const std::vector<AnimatorState>& States() const { return states_; }
    /// The index of the state `trigger` switches to, if any.
    std::optional<size_t> FindTrigger(std::string_view trigger) const;
    /// The index of the state called `name`, if any.
    std::optional<size_t> FindState(std::string_view name) const;

private:
    std::vector<AnimatorState> states_;
    std::map<std::string, size_t, std::less<>> stateByTrigger_;
};

/// Plays frame animations by state: triggers switch states, an integer parameter picks a state's
/// variant, a speed scales playback (0 freezes it). It advances on scaled time in its `Update` and
/// shows its frame through `CurrentSprite`/`CurrentFrameIndex`, for whatever draws the object.
class Animator final : public Component {
public:
    /// Adds a state; the first one added is where the animator starts. Throws std::invalid_argument
    /// for a duplicate name, no variants, or a variant without frames or a positive frame time.
    void AddState(AnimatorState state);
    /// Makes `trigger` switch to `state` (from any state). Throws std::invalid_argument for an unknown state.
    void AddTrigger(std::string trigger, std::string_view state);
    /// Plays `states`, shared with other animators, from the first of them, in place of its own.
    void UseStates(std::shared_ptr<const AnimatorStates> states);

    /// Switches to the trigger's state at the next `Update`, from its first frame (re-entering the
    /// current state restarts it). An unknown trigger is logged and ignored.
    void SetTrigger(std::string_view trigger);
    /// Sets an integer parameter; the current state follows it if it picks its variant.
    void SetInteger(std::string_view name, int value);
    /// An integer parameter's value (0 until set).
    int GetInteger(std::string_view name) const;

    /// Sets the playback speed (1 normal, 0 frozen; negative counts as 0).
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float GetSpeed() const { return speed_; }

    /// The current state's name; empty before any state is added.
    const std::string& CurrentStateName() const;
    /// Index of the shown frame within the current clip.
    int CurrentFrameIndex() const { return frame_; }
    /// The shown frame's sprite; empty before any state is added.
    const std::string& CurrentSprite() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class AnimatedSprite;

    const AnimationClip& Clip() const { return *clip_; }
    const std::vector<AnimatorState>& States() const;
    // The states to change: this animator's own, copied first if they are shared.
    AnimatorStates& OwnStates();
    // After the states changed or moved: the current clip is found again, or the first state entered.
    void StatesChanged();
    size_t PickVariant(const AnimatorState& state) const;
    void Enter(size_t state);
    void ShowFrame(int frame);
    void Advance(double seconds);
    // The shown frame may have changed (a new frame, state or variant): the mirror follows at once.
    void FrameChanged();

    // What every tick reads comes first, right after the component's own fields: the world fetches those
    // lines ahead of the call, and a crowd's animators are many and cold.
    std::shared_ptr<const AnimatorStates> states_;
    double frameTime_ = 0;  // seconds the current frame has shown
    float framePeriod_ = 0; // the clip's secondsPerFrame
    float speed_ = 1;
    std::optional<size_t> pending_;
    bool frameAnnounced_ = false;
    bool holding_ = false;
    int frame_ = 0;
    const AnimationClip* clip_ = nullptr; // states_[state_].variants[variant_]
    AnimatedSprite* mirror_ = nullptr;    // shows the frames on the object's sprite
    size_t state_ = 0;
    size_t variant_ = 0;
    AnimatorStates* ownStates_ = nullptr; // `states_` when this animator made them, so may change them
    std::map<std::string, int, std::less<>> integers_;
    std::string eventName_; // the event being sent, kept out of the states a receiver may add to
};

} // namespace Engine
