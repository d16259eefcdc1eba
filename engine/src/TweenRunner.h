#pragma once

#include "TweenEffect.h"
#include "engine/Tween.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Engine {

class GameObject;

/// Owns every running tween and sequence and advances them once per tick. The world owns one;
/// tweens are made in the runner constructed last that still lives, so a test can make and
/// advance one by hand.
class TweenRunner final {
public:
    /// One tween or sequence: its clock, loops and callbacks, and either an effect or a timeline.
    struct Playable;
    /// A tween or callback placed on a sequence's timeline.
    struct SequenceItem {
        double at = 0;
        double span = 0;
        Detail::TweenId tween; // serial 0 for a callback
        std::function<void()> callback;
        double reached = -1; // local time last written; -1 until the timeline first reaches it
    };

    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The runner new tweens go to, or nullptr when none lives.
    static TweenRunner* Current();

    /// Moves every tween by the tick's delta: scaled ones by `scaledDelta`, the others by
    /// `unscaledDelta`. Tweens made during this call first move on the next one.
    void Advance(float scaledDelta, float unscaledDelta);
    /// Kills everything without completing it.
    void Clear();
    /// Kills, without completing them, the tweens whose target is `root` or lies below it.
    void KillTargetsIn(const GameObject& root);

    /// Adds a new tween or sequence to the current runner and returns its handle id; logs an error
    /// and returns an empty id when there is no runner.
    static Detail::TweenId AddToCurrent(Playable playable);
    /// Takes a new tween or sequence and returns its handle id.
    Detail::TweenId Add(Playable playable);
    /// The playable that `id` names while it runs, else nullptr.
    Playable* Find(Detail::TweenId id);
    /// Stops a playable (and what a sequence drives) without completing it.
    void Kill(Detail::TweenId id);
    /// Jumps a playable to its end and completes it.
    void Complete(Detail::TweenId id);
    /// Whether `id` runs, its target lives and, with `pastDelay`, it has started.
    bool IsRunning(Detail::TweenId id, bool pastDelay);
    /// Puts a tween or callback into a sequence that has not started, at `item.at`, and lengthens the
    /// timeline to hold it; false when the tween cannot join (a warning says why, unless the handle is
    /// stale).
    bool AddToSequence(Playable& sequence, SequenceItem item);
    /// Number of live playables (sequenced tweens included).
    size_t Count() const;

    struct Playable {
        enum class State : uint8_t { Free, Running, Completed, Killed };

        uint32_t serial = 0;
        State state = State::Free;
        bool isSequence = false;
        bool sequenced = false; // driven by a sequence, not by the runner
        bool started = false;
        bool fresh = false; // made during this Advance, so it waits for the next
        bool unscaled = false;
        bool busy = false; // inside its own step, so a Complete from a callback is deferred
        bool completeRequested = false;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float delay = 0;
        float duration = 0; // a tween's duration; a sequence's timeline length
        double time = 0;    // own clock since creation, delay included
        std::function<void()> onComplete;
        std::function<void()> onUpdate;

        TweenEffect effect;

        std::vector<SequenceItem> items; // by start time, then in the order added
        double joinAt = 0;
        int cycle = 0;
        double cycleTime = -1; // -1 until the current repetition has begun
    };

private:
    void CompleteNow(Playable& p);
    void Step(Playable& p, double delta);
    void StepTween(Playable& p, double delta);
    void StepSequence(Playable& sequence, double delta);
    void RunSegment(Playable& sequence, double from, double to, bool backward, bool includeStart);
    void Drive(SequenceItem& item, double local, bool forward);
    bool ApplyAt(Playable& p, double localTime);
    void Finish(Playable& p, bool completed);
    void Sweep();
    void Grow();
    static void Refill(Playable& slot, Playable&& with);

    // A deque, so tweens added from callbacks never move a running one; finished slots are only
    // reused after the outermost Advance or Complete, so no callback's storage is freed under it.
    std::deque<Playable> slots_;
    std::vector<uint32_t> free_;
    int depth_ = 0;
    bool advancing_ = false;
};

} // namespace Engine
