#pragma once

#include "core/Action.h"
#include "core/HandlerBase.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Core::Events {

/// The subscriptions of one event type. Removal is deferred: an unsubscribed action stays in
/// `_actions` (skipped) until the next `CleanUp`, so a firing can go on while actions leave. Each entry
/// carries the id of the subscription that made it, for `Release`.
template <class T> class Handler final : public HandlerBase {
public:
    Handler() {
        _actions.reserve(InitialCapacity);
        ids.reserve(InitialCapacity);
        _removed.reserve(InitialCapacity);
    }

    /// Subscribes `action` and returns the id of the entry, or 0 when the action was subscribed already.
    uint64_t Subscribe(const Watcher& watcher, const Action<T>& action) {
        if (auto pending = std::find(_removed.begin(), _removed.end(), action); pending != _removed.end()) {
            _removed.erase(pending);
            // The owner may be new: a component built where a destroyed one stood has its address, and
            // keeping the destroyed owner would purge the fresh subscription. The entry changes hands, so
            // the earlier subscription's token no longer reaches it.
            const int index = IndexOf(action);
            if (index < 0) return 0;
            if (static_cast<size_t>(index) < _watchers.size())
                _watchers[static_cast<size_t>(index)] = watcher;
            return ids[static_cast<size_t>(index)] = NextId();
        }
        if (IndexOf(action) < 0) {
            _actions.push_back(action);
            ids.push_back(NextId());
            EnsureWatchers();
            _watchers.push_back(watcher);
            return ids.back();
        }
        if (LogsEnabled)
            Engine::Log::Error(Describe(watcher.Address()) + " tries to subscribe to " +
                               Describe(action.Target()) + " again.");
        return 0;
    }

    void Unsubscribe(const Action<T>& action) { SafeUnsubscribe(action); }

    void SafeUnsubscribe(const Action<T>& action) {
        int index = IndexOf(action);
        SafeUnsubscribe(index);
        if (index < 0 && LogsEnabled)
            Engine::Log::Error("Trying to unsubscribe action " + Describe(action.Target()) +
                               " without watcher.");
    }

    void SafeUnsubscribe(int index) {
        if (index >= 0) _removed.push_back(_actions[static_cast<size_t>(index)]);
    }

    void FullUnsubscribe(int index) {
        if (index < 0) return;
        _actions.erase(_actions.begin() + index);
        ids.erase(ids.begin() + index);
        if (static_cast<size_t>(index) < _watchers.size()) _watchers.erase(_watchers.begin() + index);
    }

    void FullUnsubscribe(const Action<T>& action) { FullUnsubscribe(IndexOf(action)); }

    /// Calls every subscribed action in subscription order. The length is re-read every step, so an
    /// action subscribed meanwhile is called in this firing too.
    void Fire(const T& args) {
        for (size_t i = 0; i < _actions.size(); ++i) {
            const Action<T> action = _actions[i];
            if (IsRemoved(action)) continue;
            if (i < _watchers.size() && _watchers[i].IsDestroyed()) {
                // Never call into a destroyed component; its subscription goes at the clean-up below.
                SafeUnsubscribe(static_cast<int>(i));
                continue;
            }
            action(args);
        }
        CleanUp();
    }

    // An entry the bus has dropped (a purged owner's) or that is leaving already is left alone.
    void Release(uint64_t id) override {
        auto found = std::find(ids.begin(), ids.end(), id);
        if (found == ids.end()) return;
        const int index = static_cast<int>(found - ids.begin());
        if (!IsRemoved(_actions[static_cast<size_t>(index)])) SafeUnsubscribe(index);
    }

    void CleanUp() override {
        for (const Action<T>& action : _removed)
            FullUnsubscribe(action);
        _removed.clear();
    }

    bool FixWatchers() override {
        CleanUp();
        EnsureWatchers();
        int destroyed = 0;
        for (size_t i = 0; i < _watchers.size(); ++i) {
            if (_watchers[i].IsDestroyed()) {
                SafeUnsubscribe(static_cast<int>(i));
                ++destroyed;
            }
        }
        if (destroyed > 0) CleanUp();
        return destroyed == 0;
    }

    /// Whether at least one action is subscribed and not pending removal.
    bool HasWatchersDirect() const {
        for (const Action<T>& action : _actions)
            if (!IsRemoved(action)) return true;
        return false;
    }

private:
    int IndexOf(const Action<T>& action) const {
        auto found = std::find(_actions.begin(), _actions.end(), action);
        return found == _actions.end() ? -1 : static_cast<int>(found - _actions.begin());
    }
    bool IsRemoved(const Action<T>& action) const {
        return std::find(_removed.begin(), _removed.end(), action) != _removed.end();
    }
    static std::string Describe(const void* address) {
        char text[32];
        std::snprintf(text, sizeof(text), "%p", address);
        return std::string(T::Name) + "@" + text;
    }

    std::vector<Action<T>> _actions;
    std::vector<uint64_t> ids; // parallel to `_actions`
    std::vector<Action<T>> _removed;
};

} // namespace Core::Events
