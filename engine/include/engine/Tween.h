#pragma once

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Component;
class Transform;
struct TweenEffect;

/// How a looping tween or sequence starts its next repetition.
enum class LoopType {
    Restart, ///< from the beginning again
    Yoyo,    ///< every second repetition runs backwards
};

namespace Detail {
/// A slot of the tween runner; the serial is never reused, so a stale handle reaches nothing.
struct TweenId {
    uint32_t index = 0;
    uint32_t serial = 0;
};
} // namespace Detail

/// The options and controls that tweens and sequences share. Every setter returns the handle so
/// calls chain; on a finished or killed tween they do nothing.
template <class Self> class TweenOptions {
public:
    /// Waits this many seconds (on the tween's own clock) before starting; ignored once started.
    Self& SetDelay(float seconds);
    /// Plays `count` times, or endlessly for -1; each repetition restarts or, for yoyo, reverses.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    /// With true, runs on unscaled time, so it animates while the game is paused.
    Self& SetUpdate(bool unscaledTime);
    /// Runs `action` once on the tick that reaches the end (never for endless loops, nor when killed).
    Self& OnComplete(std::function<void()> action);
    /// Runs `action` after every step that writes a new value.
    Self& OnUpdate(std::function<void()> action);

    /// Stops without completing: the value stays where it is and no completion runs.
    void Kill();
    /// Jumps to the end (of the current repetition for endless loops) and runs the completion.
    void Complete();
    /// Neither finished nor killed, and its target still lives.
    bool IsActive() const;
    /// Active and past its delay.
    bool IsPlaying() const;

protected:
    TweenOptions() = default;
    explicit TweenOptions(Detail::TweenId id) : id_(id) {}

    Detail::TweenId id_;
};

/// A handle to one animated value (index and serial into the world's tween runner): cheap to copy,
/// harmless once the tween is over. A tween dies with its target; it runs on scaled time with the
/// `OutQuad` ease unless told otherwise, and captures its start value when it starts (after its delay).
class Tween final : public TweenOptions<Tween> {
public:
    /// An empty handle that reaches no tween.
    Tween() = default;

    /// Sets the ease (punch and shake ignore it; a jump eases only its straight path).
    Tween& SetEase(Ease ease);

    /// Moves the world position to `to`.
    static Tween Move(Transform& target, Vector3 to, float duration);
    /// Moves the local position to `to`.
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    /// Moves the local position to `to` in `jumps` hops of `height` on y, landing exactly on `to`.
    static Tween LocalJump(Transform& target, Vector3 to, float height, int jumps, float duration);
    /// Scales the local scale to `to`.
    static Tween Scale(Transform& target, Vector3 to, float duration);
    /// Scales the local scale uniformly to `to`.
    static Tween Scale(Transform& target, float to, float duration);
    /// Swings the local scale around its start by `punch`, `vibrato` half-waves damped to the end;
    /// `elasticity` scales the swings below the start. Ends exactly at the start.
    static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    /// Shakes the local scale's x and y by random offsets of length `strength`, `vibrato` per second,
    /// each turned from the last by 180° ± `randomness` degrees, shrinking to the end with `fadeOut`.
    /// Ends exactly at the start.
    static Tween ShakeScale(Transform& target, float strength, float duration, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    /// As above with a separate strength for x and y (z is left alone).
    static Tween ShakeScale(Transform& target, Vector3 strength, float duration, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    /// Turns the world rotation about z to `zDegrees` the shortest way; a target equal to the start
    /// modulo 360 turns one full circle in the direction it is written.
    static Tween Rotate(Transform& target, float zDegrees, float duration);
    /// As `Rotate`, for the rotation relative to the parent.
    static Tween LocalRotate(Transform& target, float zDegrees, float duration);
    /// Fades the alpha of a component that implements `Tinted`, leaving its other channels alone.
    static Tween Fade(Component& tinted, float alpha, float duration);
    /// Changes the colour of a component that implements `Tinted`.
    static Tween ColorTo(Component& tinted, Color to, float duration);
    /// Changes the fill amount of a component that implements `Filled`.
    static Tween Fill(Component& filled, float to, float duration);
    /// Animates any float through `get` and `set`; the tween dies with `owner` (when one is given).
    static Tween To(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);

private:
    friend class Sequence;
    explicit Tween(Detail::TweenId id) : TweenOptions(id) {}
    static Tween Make(TweenEffect effect, float duration);
};

} // namespace Engine
