#include "RoutineScheduler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {
namespace {
// Summed tick lengths drift in the last bits; a wait must not slip a whole tick for that.
constexpr double TimeEpsilon = 1e-7;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (!e->done) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!host.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("routine not started: object '" + host.GetGameObject().GetName() + "' is inactive");
        handle.destroy();
        return {};
    }
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    *entry = Entry{nextId_++, handle, Ref<Component>(&host)};
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle result(e.id);
    Resume(e);
    return result;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id) return e->done ? nullptr : e.get();
    return nullptr;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const Entry* e = FindEntry(id);
    return e && !e->cancelled;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->done && !e->cancelled; }));
}

void RoutineScheduler::Stop(uint64_t id) {
    if (Entry* e = FindEntry(id)) {
        e->cancelled = true;
        if (!e->running) Finish(*e);
    }
}

void RoutineScheduler::StopAll(const Component* host) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.host.Get() != host) continue;
        e.cancelled = true;
        if (!e.running) Finish(e);
    }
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

bool RoutineScheduler::IsDue(const Entry& entry) const {
    const World& world = World::Current();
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

void RoutineScheduler::ResumeDue() {
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.running) continue;
        if (!e.host) {
            Finish(e);
            continue;
        }
        if (IsDue(e)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const World& world = World::Current();
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.running) continue;
        const Routine::Wait& w = e.handle.promise().wait;
        if (w.kind != Routine::WaitKind::EndOfFrame) continue;
        if (!e.host) {
            Finish(e);
            continue;
        }
        // A wait begun during this very step belongs to the next tick's end.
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
    } else if (entry.cancelled) {
        Finish(entry);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.done) return;
    entry.done = true;
    entry.handle.destroy();
    // Whoever waits on this routine goes on at once, within the same step.
    uint64_t id = entry.id;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& other = *entries_[i];
        if (other.done || other.running) continue;
        const Routine::Wait& w = other.handle.promise().wait;
        if (w.kind == Routine::WaitKind::Routine && w.routine == id) Resume(other);
    }
}

// Ended entries are kept for the next routines to start, which then allocate nothing.
void RoutineScheduler::Compact() {
    if (depth_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->done)
            spare_.push_back(std::move(entries_[i]));
        else if (kept++ != i)
            entries_[kept - 1] = std::move(entries_[i]);
    }
    entries_.resize(kept);
}

} // namespace Engine
