#include "TweenRunner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using State = TweenRunner::Playable::State;

// Tick lengths are floats summed over many ticks; within this many seconds of a mark counts as on it,
// so a 1 s tween completes on the 60th tick of 1/60 s and not one tick late.
constexpr double slack = 1e-6;

std::vector<TweenRunner*>& Runners() {
    static std::vector<TweenRunner*> runners;
    return runners;
}

uint32_t NextSerial() {
    static uint32_t serial = 0;
    if (++serial == 0) ++serial; // 0 means "no tween"
    return serial;
}

void Invoke(const std::function<void()>& action, const char* what, const TweenRunner::Playable& p) {
    if (action) World::Guard(what, p.effect.target.Get(), action);
}

struct Progress {
    bool begun = false;
    float u = 0;
    bool done = false;
};

// Where a tween stands `localTime` seconds after it was made, delay and loops included.
Progress Sample(const TweenRunner::Playable& p, double localTime) {
    const double t = localTime - p.delay;
    if (t < -slack && !p.started) return {};
    const double length = p.duration;
    const bool finite = p.loops >= 0;
    int cycle;
    double inCycle;
    bool done = false;
    if (length <= 0) {
        cycle = finite ? p.loops - 1 : 0;
        inCycle = 1;
        done = finite;
    } else if (finite && t >= length * p.loops - slack) {
        cycle = p.loops - 1;
        inCycle = 1;
        done = true;
    } else {
        const double clamped = std::max(0.0, t);
        cycle = static_cast<int>(std::floor(clamped / length));
        inCycle = clamped / length - cycle;
        // On a repetition's end, show that end; the next repetition begins on a later tick.
        if (cycle > 0 && inCycle * length < slack) {
            --cycle;
            inCycle = 1;
        }
    }
    const bool backward = p.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const auto u = static_cast<float>(backward ? 1 - inCycle : inCycle);
    return {true, u, done};
}

// Seconds from now to the end of the last repetition, or of the current one when loops are endless.
double TimeToEnd(const TweenRunner::Playable& p) {
    const double waiting = std::max(0.0, p.delay - p.time);
    if (p.isSequence) {
        const double played = std::max(0.0, p.cycleTime);
        const int cyclesLeft = p.loops >= 0 ? p.loops - p.cycle : 1;
        return waiting + cyclesLeft * static_cast<double>(p.duration) - played;
    }
    const double elapsed = std::max(0.0, p.time - p.delay);
    if (p.loops >= 0) return waiting + p.duration * static_cast<double>(p.loops) - elapsed;
    const double cycles = p.duration > 0 ? std::floor(elapsed / p.duration) + 1 : 0;
    return waiting + cycles * p.duration - elapsed;
}

} // namespace

TweenRunner::TweenRunner() { Runners().push_back(this); }

TweenRunner::~TweenRunner() {
    auto& runners = Runners();
    runners.erase(std::find(runners.begin(), runners.end(), this));
}

TweenRunner* TweenRunner::Current() { return Runners().empty() ? nullptr : Runners().back(); }

Detail::TweenId TweenRunner::AddToCurrent(Playable playable) {
    TweenRunner* runner = Current();
    if (!runner) {
        Log::Error("tween made with no tween runner alive; it does nothing");
        return {};
    }
    return runner->Add(std::move(playable));
}

Detail::TweenId TweenRunner::Add(Playable playable) {
    playable.serial = NextSerial();
    playable.state = State::Running;
    playable.fresh = advancing_;
    if (free_.size() * 4 <= slots_.size()) Grow();
    const uint32_t index = free_.back();
    free_.pop_back();
    Refill(slots_[index], std::move(playable));
    return {index, slots_[index].serial};
}

TweenRunner::Playable* TweenRunner::Find(Detail::TweenId id) {
    if (id.serial == 0 || id.index >= slots_.size()) return nullptr;
    Playable& p = slots_[id.index];
    return p.serial == id.serial && p.state == State::Running ? &p : nullptr;
}

bool TweenRunner::IsRunning(Detail::TweenId id, bool pastDelay) {
    const Playable* p = Find(id);
    return p && p->effect.TargetAlive() && (!pastDelay || p->started);
}

size_t TweenRunner::Count() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(),
                                             [](const Playable& p) { return p.state == State::Running; }));
}

void TweenRunner::Advance(float scaledDelta, float unscaledDelta) {
    ++depth_;
    advancing_ = true;
    // By index: callbacks may add slots, which invalidates a deque's iterators but not its elements.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Playable& p = slots_[i];
        if (p.state != State::Running || p.sequenced || p.fresh) continue;
        Step(p, p.unscaled ? unscaledDelta : scaledDelta);
    }
    advancing_ = false;
    if (--depth_ == 0) Sweep();
}

void TweenRunner::Clear() {
    for (Playable& p : slots_)
        if (p.state == State::Running) p.state = State::Killed;
    if (depth_ == 0) Sweep();
}

void TweenRunner::KillTargetsIn(const GameObject& root) {
    for (Playable& p : slots_) {
        if (p.state != State::Running) continue;
        const Object* target = p.effect.target.Get();
        const GameObject* object = dynamic_cast<const GameObject*>(target);
        if (const auto* component = dynamic_cast<const Component*>(target))
            object = &component->GetGameObject();
        if (object && object->GetTransform().IsChildOf(root.GetTransform())) Finish(p, false);
    }
}

void TweenRunner::Kill(Detail::TweenId id) {
    if (Playable* p = Find(id)) Finish(*p, false);
}

void TweenRunner::Complete(Detail::TweenId id) {
    if (Playable* p = Find(id); p && !p->sequenced) CompleteNow(*p);
}

void TweenRunner::CompleteNow(Playable& p) {
    if (p.busy) {
        p.completeRequested = true;
        return;
    }
    ++depth_;
    Step(p, TimeToEnd(p));
    if (p.state == State::Running) Finish(p, true); // endless: stop at the end of this repetition
    if (--depth_ == 0) Sweep();
}

bool TweenRunner::AddToSequence(Playable& sequence, SequenceItem item) {
    if (item.tween.serial != 0) {
        Playable* child = Find(item.tween);
        if (!child) return false;
        if (child->isSequence || child->sequenced) {
            Log::Warning(child->isSequence ? "a sequence cannot hold another sequence"
                                           : "a tween can be in one sequence only");
            return false;
        }
        if (child->loops < 0) {
            Log::Warning("an endless tween plays once inside a sequence");
            child->loops = 1;
        }
        child->sequenced = true;
        child->started = false;
        child->time = 0;
        item.span = child->delay + static_cast<double>(child->duration) * child->loops;
    }
    auto& items = sequence.items;
    const auto at =
        std::upper_bound(items.begin(), items.end(), item.at,
                         [](double value, const SequenceItem& other) { return value < other.at; });
    sequence.duration = static_cast<float>(std::max<double>(sequence.duration, item.at + item.span));
    sequence.joinAt = item.at;
    items.insert(at, std::move(item));
    return true;
}

void TweenRunner::Step(Playable& p, double delta) {
    p.busy = true;
    if (p.isSequence)
        StepSequence(p, delta);
    else
        StepTween(p, delta);
    p.busy = false;
    if (p.completeRequested) {
        p.completeRequested = false;
        if (p.state == State::Running) CompleteNow(p);
    }
}

void TweenRunner::StepTween(Playable& p, double delta) {
    if (!p.effect.TargetAlive()) {
        Finish(p, false);
        return;
    }
    // Paused: rewriting the same value would only fight whoever else moves the target.
    if (delta <= 0 && p.started) return;
    p.time += delta;
    if (ApplyAt(p, p.time) && p.state == State::Running) Finish(p, true);
}

void TweenRunner::StepSequence(Playable& s, double delta) {
    s.time += delta;
    double remaining = delta;
    if (!s.started) {
        if (s.time < s.delay - slack) return;
        s.started = true;
        remaining = std::max(0.0, s.time - s.delay);
    } else if (remaining <= 0 && s.cycleTime >= 0) {
        return;
    }
    const double length = s.duration;
    while (s.state == State::Running) {
        bool includeStart = false;
        if (s.cycleTime < 0) {
            // A yoyo turn has just played what sits where it turns; only a restart plays it again.
            includeStart = s.cycle == 0 || s.loopType == LoopType::Restart;
            if (s.cycle > 0 && s.loopType == LoopType::Restart)
                for (auto item = s.items.rbegin(); item != s.items.rend(); ++item)
                    if (item->reached > 0) Drive(*item, 0, false);
            s.cycleTime = 0;
        }
        const double from = s.cycleTime;
        double to = std::min(from + remaining, length);
        if (length - to < slack) to = length;
        remaining = std::max(0.0, remaining - (to - from));
        s.cycleTime = to;
        RunSegment(s, from, to, s.loopType == LoopType::Yoyo && s.cycle % 2 == 1, includeStart);
        if (s.state != State::Running) return;
        if (to < length) break;
        if (s.loops >= 0 && s.cycle + 1 >= s.loops) {
            Finish(s, true);
            return;
        }
        ++s.cycle;
        s.cycleTime = -1;
        // An empty timeline repeats once per tick rather than forever within one.
        if (length <= 0 || remaining < slack) break;
    }
    Invoke(s.onUpdate, "tween OnUpdate", s);
}

void TweenRunner::RunSegment(Playable& s, double from, double to, bool backward, bool includeStart) {
    auto crosses = [&](double at, double lo, double hi) {
        return at <= hi + slack && (at > lo + slack || (includeStart && at >= lo - slack));
    };
    auto& items = s.items;
    if (!backward) {
        for (SequenceItem& item : items) {
            if (item.tween.serial != 0)
                Drive(item, to - item.at, true);
            else if (crosses(item.at, from, to))
                Invoke(item.callback, "sequence callback", s);
            if (s.state != State::Running) return;
        }
        return;
    }
    // Backwards the timeline runs from length - from down to length - to, its items in reverse.
    const double length = s.duration;
    const double end = length - to;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->tween.serial != 0)
            Drive(*item, end - item->at, false);
        else if (crosses(length - item->at, from, to))
            Invoke(item->callback, "sequence callback", s);
        if (s.state != State::Running) return;
    }
}

void TweenRunner::Drive(SequenceItem& item, double local, bool forward) {
    Playable* child = Find(item.tween);
    if (!child) return;
    if (!child->effect.TargetAlive()) {
        Finish(*child, false);
        return;
    }
    if (local < -slack && item.reached < 0) return;
    local = std::clamp(local, 0.0, item.span);
    if (item.span - local < slack) local = item.span;
    if (local == item.reached) return;
    const bool ends = forward && local == item.span;
    item.reached = local;
    ApplyAt(*child, local);
    if (ends && child->state == State::Running) Invoke(child->onComplete, "tween OnComplete", *child);
}

bool TweenRunner::ApplyAt(Playable& p, double localTime) {
    const Progress progress = Sample(p, localTime);
    if (!progress.begun) return false;
    bool written = false;
    World::Guard("tween value access", p.effect.target.Get(), [&] {
        if (!p.started) p.effect.Capture();
        p.started = true;
        p.effect.Apply(progress.u);
        written = true;
    });
    if (!written) {
        Finish(p, false);
        return false;
    }
    Invoke(p.onUpdate, "tween OnUpdate", p);
    return progress.done;
}

void TweenRunner::Finish(Playable& p, bool completed) {
    p.state = completed ? State::Completed : State::Killed;
    for (const SequenceItem& item : p.items)
        if (Playable* child = Find(item.tween)) child->state = p.state;
    if (!completed) return;
    // Moved out first: the action may add tweens, and this one is over.
    const std::function<void()> action = std::move(p.onComplete);
    p.onComplete = nullptr;
    Invoke(action, "tween OnComplete", p);
}

// Doubles the slots once only a quarter are free, so tweens that keep setting a new high of how many run
// at once stop allocating after a few of them, and a crowd that swings about its usual high never meets
// the end of the stock. The new ones are taken after those already free, lowest first, as slots added one
// at a time would be.
void TweenRunner::Grow() {
    const size_t from = slots_.size(), to = std::max<size_t>(from * 2, 16);
    slots_.resize(to);
    free_.insert(free_.begin(), to - from, 0);
    for (size_t i = 0; i < to - from; ++i)
        free_[i] = static_cast<uint32_t>(to - 1 - i);
}

void TweenRunner::Sweep() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Playable& p = slots_[i];
        p.fresh = false;
        if (p.state != State::Completed && p.state != State::Killed) continue;
        Refill(p, Playable{});
        free_.push_back(i);
    }
}

// A slot's lists keep their room for the next tween or sequence in it, which then allocates nothing.
void TweenRunner::Refill(Playable& slot, Playable&& with) {
    std::vector<SequenceItem> items = std::move(slot.items);
    std::vector<Vector3> shakePoints = std::move(slot.effect.shakePoints);
    slot = std::move(with);
    if (slot.items.empty()) {
        items.clear();
        slot.items = std::move(items);
    }
    if (slot.effect.shakePoints.empty()) {
        shakePoints.clear();
        slot.effect.shakePoints = std::move(shakePoints);
    }
}

} // namespace Engine
