#pragma once

#include "core/Watcher.h"

#include <cstdint>
#include <vector>

namespace Core::Events {

/// The type-independent half of one event type's subscriptions: the watchers, parallel to the actions.
class HandlerBase {
public:
    static constexpr size_t InitialCapacity = 100;

    HandlerBase() = default;
    HandlerBase(const HandlerBase&) = delete;
    HandlerBase& operator=(const HandlerBase&) = delete;
    virtual ~HandlerBase() = default;

    /// Takes the pending removals out of the subscriptions.
    virtual void CleanUp() {}
    /// Purges the subscriptions of destroyed scene watchers; true when there were none.
    virtual bool FixWatchers() { return false; }
    /// Unsubscribes the entry a subscription with that id made, if it is still there.
    virtual void Release(uint64_t /*id*/) {}

    /// Creates the watcher list if it is missing.
    void EnsureWatchers() {
        if (_watchers.capacity() == 0) _watchers.reserve(InitialCapacity);
    }
    const std::vector<Watcher>& Watchers() const { return _watchers; }

    /// Turns on the messages about subscribing twice and unsubscribing an unknown action.
    static inline bool LogsEnabled = false;

protected:
    /// A fresh subscription id, never handed out before in the process.
    static uint64_t NextId() { return nextId++; }

    std::vector<Watcher> _watchers;

private:
    static inline uint64_t nextId = 1;
};

} // namespace Core::Events
