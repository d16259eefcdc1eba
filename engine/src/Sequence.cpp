/*
 * Builds a timeline of tweens, pauses and callbacks, reaching it by an id that is looked up in the
 * current runner on each call. Appending and joining read a start time from the playable and pass
 * it to the inserting methods, which hand the runner one item. When the id finds nothing or the
 * sequence has started, the timeline stays as it is and the call still returns the sequence for
 * chaining.
 */
#include "engine/Sequence.h"

#include "TweenRunner.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// The sequence while it can still take items: running and not yet started.
TweenRunner::Playable* Building(Detail::TweenId id) {
    TweenRunner* runner = TweenRunner::Current();
    TweenRunner::Playable* p = runner ? runner->Find(id) : nullptr;
    if (p && p->started) {
        Log::Warning("a sequence takes no more items once it has started");
        return nullptr;
    }
    return p;
}

void Place(Detail::TweenId id, TweenRunner::SequenceItem item) {
    if (TweenRunner::Playable* p = Building(id)) TweenRunner::Current()->AddToSequence(*p, std::move(item));
}

} // namespace

Sequence Sequence::Create() {
    TweenRunner::Playable playable;
    playable.isSequence = true;
    return Sequence(TweenRunner::AddToCurrent(std::move(playable)));
}

Sequence& Sequence::Append(Tween tween) {
    if (const TweenRunner::Playable* p = Building(id_)) Insert(p->duration, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (const TweenRunner::Playable* p = Building(id_)) Insert(static_cast<float>(p->joinAt), tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    TweenRunner::SequenceItem item;
    item.at = std::max(0.0f, at);
    item.tween = tween.id_;
    Place(id_, std::move(item));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRunner::Playable* p = Building(id_)) {
        // The join time is the start of the pause: with a duration of 2, a pause of 3 leaves
        // `joinAt` at 2 and the duration at 5, so Join then places at 2 and Append at 5.
        p->joinAt = p->duration;
        p->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (const TweenRunner::Playable* p = Building(id_)) InsertCallback(p->duration, std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> action) {
    TweenRunner::SequenceItem item;
    item.at = std::max(0.0f, at);
    item.callback = std::move(action);
    Place(id_, std::move(item));
    return *this;
}

} // namespace Engine
