#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class GameObject;

/// Runs the routines of one world: starts them, resumes them at their tick steps, ends them
/// with their host.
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
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        Ref<Component> host;
        bool running = false;
        bool cancelled = false;
        bool done = false;
    };

    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool IsDue(const Entry& entry) const;
    void Compact();
    Entry* FindEntry(uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace Engine
