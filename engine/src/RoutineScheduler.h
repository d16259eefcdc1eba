#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GameObject;
class World;

namespace Detail {
/// One routine of a scheduler. Entries are recycled: a handle's id names its slot and the slot's
/// generation, so a stale handle never reaches a newer routine. A routine ends before its host does:
/// destroying or deactivating a component stops its routines, so a live entry's host lives.
struct RoutineEntry {
    uint64_t id = 0;
    uint64_t order = 0; // start order: routines resume in it
    Routine::Handle handle;
    Ref<Component> host;
    RoutineEntry* hostNext = nullptr; // the host's routines, a ring in start order
    RoutineEntry* hostPrev = nullptr;
    // Routines waiting for this one to end, in start order: nearly always one, kept in place.
    uint64_t waiter = 0;
    std::vector<uint64_t> moreWaiters;
    uint32_t slot = 0;
    uint32_t index = 0; // place in the scheduler's list
    bool running = false;
    bool cancelled = false;
    bool done = false;
};
} // namespace Detail

/// Runs the routines of one world: starts them, resumes them at their tick steps, ends them
/// with their host. Finding a routine, stopping a host's routines and waking a routine's waiters
/// cost what they touch, not the number of routines alive.
class RoutineScheduler final {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine on `host` and runs its first step at once.
    RoutineHandle Start(Component& host, Routine routine);
    /// Stops a routine (a running one ends when it next suspends).
    void Stop(uint64_t id);
    /// Stops every routine hosted by `host`.
    void StopAll(const Component* host);
    /// Whether the routine has neither finished nor been stopped.
    bool IsRunning(uint64_t id) const;

    /// Step 5: resumes routines waiting for a frame, seconds, a condition or a stopped routine.
    void ResumeDue();
    /// Step 8: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Ends the routines whose host is gone or being destroyed.
    void PurgeDeadHosts();
    /// Number of live routines.
    size_t Count() const;

private:
    using Entry = Detail::RoutineEntry;
    // Which step looks at an entry; kept beside the list so a step skips the others without touching them.
    enum class Step : uint8_t { Due, EndOfFrame, Done };
    struct Slot {
        Entry* entry = nullptr;
        uint32_t generation = 1;
    };

    void Grow();
    void Prefetch(size_t at, size_t count, Step step) const;
    void Resume(Entry& entry);
    void AddWaiter(Entry& awaited, const Entry& waiter);
    void Finish(Entry& entry);
    bool IsDue(const World& world, const Entry& entry) const;
    void Compact();
    void Recycle(Entry& entry);
    Entry* FindEntry(uint64_t id) const;

    std::vector<Entry*> entries_;         // live and just ended, in start order
    std::vector<Step> steps_;             // beside `entries_`
    std::vector<void*> frames_;           // beside `entries_`: each routine's frame, for fetching it ahead
    std::vector<const Component*> hosts_; // beside `entries_`: each routine's host, for fetching it ahead
    std::vector<const Transform*> transforms_; // beside `entries_`: where each host is, for the same
    std::vector<std::unique_ptr<Entry[]>> pool_;
    size_t pooled_ = 0; // entries in `pool_`
    std::vector<Entry*> spare_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextOrder_ = 1;
    size_t ended_ = 0; // entries ended since the list last closed up
    int depth_ = 0;
};

} // namespace Engine
