/*
 * Each creator here fills a TweenEffect with a target, a channel and an end value, and Make wraps
 * it in a playable and hands it to the current runner. Nothing is animated at that point: the
 * runner reads the start value when the delay is over and writes from then on. The returned handle
 * works through its id, looked up afresh on each call, so options set on a finished or killed
 * tween, or with no runner alive, do nothing.
 */
#include "engine/Tween.h"

#include "TweenRunner.h"
#include "engine/Component.h"
#include "engine/Filled.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Tinted.h"
#include "engine/Transform.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine {
namespace {

using Channel = TweenEffect::Channel;
using Shape = TweenEffect::Shape;

// Serials are shared by all runners, so an id made in another runner finds nothing in the current
// one. Use the pointer at once: the slot is refilled after the tween ends.
TweenRunner::Playable* Resolve(Detail::TweenId id) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->Find(id) : nullptr;
}

// Options that place a tween on its own clock; a sequence sets those for the tweens it holds.
TweenRunner::Playable* ResolveUnsequenced(Detail::TweenId id) {
    TweenRunner::Playable* p = Resolve(id);
    // Joining a sequence computes the item's span from delay, duration and loops, so a later
    // change to those would no longer match the timeline.
    return p && !p->sequenced ? p : nullptr;
}

TweenEffect OnTransform(Transform& target, Channel channel, TweenEffect::Value to) {
    TweenEffect effect;
    // The game object, not the transform, is the target, so liveness checks and KillTargetsIn
    // follow the object.
    effect.target = Ref<Object>(&target.GetGameObject());
    effect.transform = &target;
    effect.channel = channel;
    effect.to = to;
    return effect;
}

TweenEffect::Value FromVector(Vector3 v) { return {v.x, v.y, v.z, 0}; }

// The interface a tween needs from a component, or nullptr after an error line naming the object.
template <class Interface>
Interface* Implementing(Component& component, const char* creator, const char* what) {
    auto* result = dynamic_cast<Interface*>(&component);
    if (!result)
        Log::Error(std::string("Tween::") + creator + ": a component of '" +
                   component.GetGameObject().GetName() + "' has no " + what);
    return result;
}

TweenEffect OnComponent(Component& component, Channel channel, TweenEffect::Value to) {
    TweenEffect effect;
    // The component itself is the target, so the tween ends with it even if its game object lives
    // on.
    effect.target = Ref<Object>(&component);
    effect.channel = channel;
    effect.to = to;
    return effect;
}

} // namespace

template <class Self> Self& TweenOptions<Self>::SetDelay(float seconds) {
    // Fixed once started, because progress is measured as time minus delay and a new delay would
    // make the value jump.
    if (auto* p = ResolveUnsequenced(id_); p && !p->started) p->delay = std::max(0.0f, seconds);
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenOptions<Self>::SetLoops(int count, LoopType type) {
    if (auto* p = ResolveUnsequenced(id_)) {
        // Any negative count becomes -1, endless. Zero becomes 1, since the runner takes loops - 1
        // as the last repetition.
        p->loops = count < 0 ? -1 : std::max(1, count);
        p->loopType = type;
    }
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenOptions<Self>::SetUpdate(bool unscaledTime) {
    // The runner picks the delta on every tick, so this can be switched while the tween runs.
    if (auto* p = ResolveUnsequenced(id_)) p->unscaled = unscaledTime;
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenOptions<Self>::OnComplete(std::function<void()> action) {
    // Replaces an earlier action. It also works on a tween inside a sequence, where it runs when
    // the timeline reaches the tween's end going forward, so possibly once per repetition.
    if (auto* p = Resolve(id_)) p->onComplete = std::move(action);
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenOptions<Self>::OnUpdate(std::function<void()> action) {
    if (auto* p = Resolve(id_)) p->onUpdate = std::move(action);
    return static_cast<Self&>(*this);
}

template <class Self> void TweenOptions<Self>::Kill() {
    // Leaves the value where it was last written and runs no OnComplete. A sequence takes its
    // tweens with it, while a sequence that loses one tween plays on without it.
    if (TweenRunner* runner = TweenRunner::Current()) runner->Kill(id_);
}

template <class Self> void TweenOptions<Self>::Complete() {
    // Ignored for a tween held by a sequence. Called from the tween's own callback, it takes
    // effect after the current step; an endless tween stops at the end of its current repetition.
    if (TweenRunner* runner = TweenRunner::Current()) runner->Complete(id_);
}

template <class Self> bool TweenOptions<Self>::IsActive() const {
    TweenRunner* runner = TweenRunner::Current();
    // False here means that a tween still waiting out its delay counts as active.
    return runner && runner->IsRunning(id_, false);
}

template <class Self> bool TweenOptions<Self>::IsPlaying() const {
    TweenRunner* runner = TweenRunner::Current();
    return runner && runner->IsRunning(id_, true);
}

// The member templates are defined in this source file, so another handle type needs its own line
// here to link.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

Tween& Tween::SetEase(Ease ease) {
    // Allowed inside a sequence too, as easing does not alter the span. Punches and shakes ignore
    // it.
    if (auto* p = Resolve(id_)) p->effect.ease = ease;
    return *this;
}

Tween Tween::Make(TweenEffect effect, float duration) {
    TweenRunner::Playable playable;
    // A negative duration counts as 0, and such a tween goes straight to its end value on its
    // first step past the delay.
    playable.duration = std::max(0.0f, duration);
    playable.effect = std::move(effect);
    return Tween(TweenRunner::AddToCurrent(std::move(playable)));
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    return Make(OnTransform(target, Channel::Position, FromVector(to)), duration);
}

Tween Tween::LocalMove(Transform& target, Vector3 to, float duration) {
    return Make(OnTransform(target, Channel::LocalPosition, FromVector(to)), duration);
}

Tween Tween::LocalJump(Transform& target, Vector3 to, float height, int jumps, float duration) {
    TweenEffect effect = OnTransform(target, Channel::LocalPosition, FromVector(to));
    effect.shape = Shape::Jump;
    effect.height = height;
    effect.count = jumps;
    return Make(std::move(effect), duration);
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    return Make(OnTransform(target, Channel::LocalScale, FromVector(to)), duration);
}

Tween Tween::Scale(Transform& target, float to, float duration) {
    return Scale(target, {to, to, to}, duration);
}

Tween Tween::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The end value stays empty because a punch is an offset from the captured scale and returns
    // to it.
    TweenEffect effect = OnTransform(target, Channel::LocalScale, {});
    effect.shape = Shape::Punch;
    effect.punch = punch;
    effect.count = vibrato;
    effect.elasticity = elasticity;
    return Make(std::move(effect), duration);
}

Tween Tween::ShakeScale(Transform& target, float strength, float duration, int vibrato, float randomness,
                        bool fadeOut) {
    // Shakes x and y only, whereas the single-number Scale also changes z.
    return ShakeScale(target, Vector3{strength, strength, 0}, duration, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeScale(Transform& target, Vector3 strength, float duration, int vibrato, float randomness,
                        bool fadeOut) {
    TweenEffect effect = OnTransform(target, Channel::LocalScale, {});
    effect.shape = Shape::Shake;
    // The path is drawn once, at creation, so each loop repeats the same shake.
    effect.shakePoints = TweenEffect::ShakePoints(strength, duration, vibrato, randomness, fadeOut);
    return Make(std::move(effect), duration);
}

Tween Tween::Rotate(Transform& target, float zDegrees, float duration) {
    // The angle travels in x as written; Capture later replaces it with the start plus the
    // shortest turn.
    return Make(OnTransform(target, Channel::Rotation, {zDegrees}), duration);
}

Tween Tween::LocalRotate(Transform& target, float zDegrees, float duration) {
    return Make(OnTransform(target, Channel::LocalRotation, {zDegrees}), duration);
}

Tween Tween::Fade(Component& tinted, float alpha, float duration) {
    Tinted* colour = Implementing<Tinted>(tinted, "Fade", "colour");
    // The handle names no tween, so options chained onto it find nothing to change.
    if (!colour) return {};
    TweenEffect effect = OnComponent(tinted, Channel::Alpha, {alpha});
    effect.tinted = colour;
    return Make(std::move(effect), duration);
}

Tween Tween::ColorTo(Component& tinted, Color to, float duration) {
    Tinted* colour = Implementing<Tinted>(tinted, "ColorTo", "colour");
    if (!colour) return {};
    // Alpha is included, so this and a Fade on the same component both write it.
    TweenEffect effect = OnComponent(tinted, Channel::Color, {to.r, to.g, to.b, to.a});
    effect.tinted = colour;
    return Make(std::move(effect), duration);
}

Tween Tween::Fill(Component& filled, float to, float duration) {
    Filled* fill = Implementing<Filled>(filled, "Fill", "fill amount");
    if (!fill) return {};
    TweenEffect effect = OnComponent(filled, Channel::Fill, {to});
    effect.filled = fill;
    return Make(std::move(effect), duration);
}

Tween Tween::To(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
                float duration) {
    TweenEffect effect;
    // With an unset owner the tween counts as alive until it ends, so whatever get and set use
    // must last that long.
    effect.target = owner;
    effect.get = std::move(get);
    effect.set = std::move(set);
    effect.to = {to};
    return Make(std::move(effect), duration);
}

} // namespace Engine
