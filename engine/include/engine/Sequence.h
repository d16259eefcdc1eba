#pragma once

#include "engine/Tween.h"

#include <functional>

namespace Engine {

/// A handle to a timeline of tweens and callbacks that plays as one: built right after `Create`,
/// before it starts, with the same delay, loop, update and completion options as a tween. Tweens put
/// into a sequence are driven by it only; each captures its start value when the sequence reaches it.
class Sequence final : public TweenOptions<Sequence> {
public:
    /// An empty handle that reaches no sequence.
    Sequence() = default;

    /// Starts an empty sequence in the world's tween runner.
    static Sequence Create();

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Adds `tween` at the time where the item added last starts.
    Sequence& Join(Tween tween);
    /// Adds `tween` at `at` seconds from the start of the timeline.
    Sequence& Insert(float at, Tween tween);
    /// Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Calls `action` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> action);
    /// Calls `action` when the timeline reaches `at` seconds.
    Sequence& InsertCallback(float at, std::function<void()> action);

private:
    explicit Sequence(Detail::TweenId id) : TweenOptions(id) {}
};

} // namespace Engine
