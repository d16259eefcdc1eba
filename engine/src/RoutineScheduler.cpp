#include "RoutineScheduler.h"

#include "Prefetch.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {
// Summed tick lengths drift in the last bits; a wait must not slip a whole tick for that.
constexpr double TimeEpsilon = 1e-7;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry* e : entries_) {
        if (!e->done) e->handle.destroy();
        if (Component* host = e->host.Get()) host->routines_ = nullptr;
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!host.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("routine not started: object '" + host.GetGameObject().GetName() + "' is inactive");
        handle.destroy();
        return {};
    }
    if (spare_.empty()) Grow();
    Entry* entry = spare_.back();
    spare_.pop_back();
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].entry = entry;
    Entry& e = *entry;
    e.id = (static_cast<uint64_t>(slots_[slot].generation) << 32) | slot;
    e.order = nextOrder_++;
    e.handle = handle;
    e.host = &host;
    e.waiter = 0;
    e.moreWaiters.clear();
    e.slot = slot;
    e.index = static_cast<uint32_t>(entries_.size());
    e.running = e.cancelled = e.done = false;
    if (Entry* first = host.routines_) {
        e.hostNext = first;
        e.hostPrev = first->hostPrev;
        first->hostPrev->hostNext = &e;
        first->hostPrev = &e;
    } else {
        e.hostNext = e.hostPrev = &e;
        host.routines_ = &e;
    }
    entries_.push_back(&e);
    steps_.push_back(Step::Due);
    frames_.push_back(handle.address());
    hosts_.push_back(&host);
    transforms_.push_back(&host.GetTransform());
    RoutineHandle result(e.id);
    Resume(e);
    return result;
}

// Entries come in blocks that double the stock, so routines that keep setting a new high of how many run
// at once stop allocating after a few of them.
void RoutineScheduler::Grow() {
    const size_t count = std::max<size_t>(pooled_, 16);
    pool_.push_back(std::make_unique<Entry[]>(count));
    for (size_t i = count; i-- > 0;)
        spare_.push_back(&pool_.back()[i]);
    pooled_ += count;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    const auto slot = static_cast<uint32_t>(id);
    if (slot >= slots_.size() || slots_[slot].generation != static_cast<uint32_t>(id >> 32)) return nullptr;
    Entry* e = slots_[slot].entry;
    return e && !e->done ? e : nullptr;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const Entry* e = FindEntry(id);
    return e && !e->cancelled;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry* e) { return !e->done && !e->cancelled; }));
}

void RoutineScheduler::Stop(uint64_t id) {
    if (Entry* e = FindEntry(id)) {
        e->cancelled = true;
        if (!e->running) Finish(*e);
    }
}

// Entries stay in their host's ring until they are recycled, so the walk survives what finishing one
// sets off; routines the host starts meanwhile join the ring's end and are stopped too.
void RoutineScheduler::StopAll(const Component* host) {
    if (!host || !host->routines_) return;
    Entry* const first = host->routines_;
    Entry* e = first;
    do {
        if (!e->done) {
            e->cancelled = true;
            if (!e->running) Finish(*e);
        }
        e = e->hostNext;
    } while (e != first);
}

void RoutineScheduler::PurgeDeadHosts() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.running) continue;
        Component* host = e.host.Get();
        if (!host || host->GetGameObject().IsDestroying() || !host->GetGameObject().ActiveInHierarchy())
            Finish(e);
    }
    Compact();
}

bool RoutineScheduler::IsDue(const World& world, const Entry& entry) const {
    const Routine::Wait& w = entry.handle.promise().wait;
    bool later = world.TickCount() > w.sinceTick;
    switch (w.kind) {
    case Routine::WaitKind::NextFrame: return later;
    case Routine::WaitKind::ScaledSeconds: return later && world.scaledTotal + TimeEpsilon >= w.target;
    case Routine::WaitKind::RealSeconds: return later && world.unscaledTotal + TimeEpsilon >= w.target;
    case Routine::WaitKind::Until: {
        if (!later) return false;
        bool holds = false;
        World::Guard("routine condition", entry.host.Get(), [&] { holds = w.predicate(); });
        return holds;
    }
    case Routine::WaitKind::Routine: return !IsRunning(w.routine);
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::EndOfFrame: return false;
    }
    return false;
}

// Routine frames and their entries are scattered and cold by the time a step reaches them: the entry a
// few places on, and the frame, host and host's transform of the one just after it, are fetched while this
// one runs. Every address comes from a list read in order, so fetching ahead never waits on a fetch.
void RoutineScheduler::Prefetch(size_t at, size_t count, Step step) const {
    constexpr size_t Ahead = 8;
    if (at + Ahead < count && steps_[at + Ahead] == step) __builtin_prefetch(entries_[at + Ahead]);
    if (at + Ahead / 2 < count && steps_[at + Ahead / 2] == step) {
        // A frame's locals lie past its first lines. A step nearly always reads its host and where the
        // host's object is.
        Detail::Prefetch(frames_[at + Ahead / 2], 4 * Detail::CacheLine);
        Detail::Prefetch(hosts_[at + Ahead / 2], Detail::ComponentBytes);
        Detail::Prefetch(transforms_[at + Ahead / 2], sizeof(Transform));
    }
}

void RoutineScheduler::ResumeDue() {
    const World& world = World::Current();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (steps_[i] != Step::Due) continue;
        Prefetch(i, count, Step::Due);
        Entry& e = *entries_[i];
        if (!e.running && IsDue(world, e)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const World& world = World::Current();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (steps_[i] != Step::EndOfFrame) continue;
        Prefetch(i, count, Step::EndOfFrame);
        Entry& e = *entries_[i];
        if (e.running) continue;
        // A wait begun during this very step belongs to the next tick's end.
        const Routine::Wait& w = e.handle.promise().wait;
        if (w.fromEndOfFrame && world.TickCount() <= w.sinceTick) continue;
        Resume(e);
    }
    Compact();
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;
    if (entry.handle.done()) {
        if (auto error = entry.handle.promise().error) {
            World::Guard("routine", entry.host.Get(), [&] { std::rethrow_exception(error); });
        }
        Finish(entry);
        return;
    }
    if (entry.cancelled) {
        Finish(entry);
        return;
    }
    const Routine::Wait& w = entry.handle.promise().wait;
    steps_[entry.index] = w.kind == Routine::WaitKind::EndOfFrame ? Step::EndOfFrame : Step::Due;
    if (w.kind != Routine::WaitKind::Routine) return;
    if (Entry* awaited = FindEntry(w.routine)) AddWaiter(*awaited, entry);
}

void RoutineScheduler::AddWaiter(Entry& awaited, const Entry& waiter) {
    if (!awaited.waiter) {
        awaited.waiter = waiter.id;
        return;
    }
    // More than one: all in start order (ended ones count as earliest), the first kept in place.
    auto orderOf = [this](uint64_t id) {
        const Entry* e = FindEntry(id);
        return e ? e->order : 0;
    };
    std::vector<uint64_t>& more = awaited.moreWaiters;
    more.insert(more.begin(), awaited.waiter);
    auto at = more.end();
    while (at != more.begin() && orderOf(*(at - 1)) > waiter.order)
        --at;
    more.insert(at, waiter.id);
    awaited.waiter = more.front();
    more.erase(more.begin());
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.done) return;
    entry.done = true;
    steps_[entry.index] = Step::Done;
    ++ended_;
    entry.handle.destroy();
    // Whoever waits on this routine goes on at once, within the same step.
    const uint64_t id = entry.id;
    auto wake = [&](uint64_t waiterId) {
        Entry* other = FindEntry(waiterId);
        if (!other || other->running) return;
        const Routine::Wait& w = other->handle.promise().wait;
        if (w.kind == Routine::WaitKind::Routine && w.routine == id) Resume(*other);
    };
    if (entry.waiter) wake(entry.waiter);
    for (size_t i = 0; i < entry.moreWaiters.size(); ++i)
        wake(entry.moreWaiters[i]);
    entry.waiter = 0;
    entry.moreWaiters.clear();
}

// Ended entries are kept for the next routines to start, which then allocate nothing. The list closes up
// once ended ones are a good share of it, so a steady trickle of ended routines costs a constant each;
// until then the steps pass over them by their mark alone.
void RoutineScheduler::Compact() {
    if (depth_ > 0 || ended_ * 4 < entries_.size() + 16) return;
    ended_ = 0;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i];
        if (steps_[i] == Step::Done) {
            Recycle(*e);
            continue;
        }
        if (kept != i) {
            e->index = static_cast<uint32_t>(kept);
            steps_[kept] = steps_[i];
            frames_[kept] = frames_[i];
            hosts_[kept] = hosts_[i];
            transforms_[kept] = transforms_[i];
            entries_[kept] = e;
        }
        ++kept;
    }
    entries_.resize(kept);
    steps_.resize(kept);
    frames_.resize(kept);
    hosts_.resize(kept);
    transforms_.resize(kept);
}

void RoutineScheduler::Recycle(Entry& e) {
    // A destroyed host took its ring with it.
    if (Component* host = e.host.Get()) {
        if (e.hostNext == &e) {
            host->routines_ = nullptr;
        } else {
            e.hostPrev->hostNext = e.hostNext;
            e.hostNext->hostPrev = e.hostPrev;
            if (host->routines_ == &e) host->routines_ = e.hostNext;
        }
    }
    Slot& slot = slots_[e.slot];
    slot.entry = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(e.slot);
    e.host.Reset();
    spare_.push_back(&e);
}

} // namespace Engine
