#pragma once

#include "core/Action.h"
#include "core/EventTrace.h"
#include "core/Handler.h"
#include "core/Subscription.h"
#include "core/Watcher.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Core::Events {

/// The process-wide typed event bus. An event record's type is its channel; firing calls every
/// action subscribed to that type, in subscription order.
class EventManager final {
public:
    /// Game seconds between the periodic clean-ups of pending removals.
    static constexpr float CleanUpInterval = 10.0f;

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    /// The bus, created (with its helper object in the current world) on first use.
    static EventManager& Instance();
    /// Whether the bus has been created.
    static bool Exists() { return _instance != nullptr; }
    /// Drops the bus and every subscription, so a torn-down game leaves no actions into dead controllers.
    static void Shutdown();

    /// Subscribes `owner`'s `method` to its event type for as long as the returned token lives.
    template <class W, class C, class T>
    requires std::is_base_of_v<C, W>
    [[nodiscard]] static Subscription Subscribe(W* owner, void (C::*method)(const T&)) {
        return Subscription(TypeIndex<T>(),
                            Instance().Sub(Watcher(owner), Action<T>(method, static_cast<C*>(owner))));
    }
    /// The untracked form: the owner takes the action out again with `Unsubscribe`.
    template <class T, class W> static void Subscribe(W* watcher, const Action<T>& action) {
        Instance().Sub(Watcher(watcher), action);
    }
    template <class T> static void Unsubscribe(const Action<T>& action) {
        if (_instance) _instance->Unsub(action);
    }
    template <class T> static void Fire(const T& args) { Instance().FireEvent(args); }
    template <class T> static bool HasWatchers() { return Instance().HasWatchersDirect<T>(); }

    /// Subscribes `action`; returns the subscription's id, or 0 when the action was subscribed already.
    template <class T> uint64_t Sub(const Watcher& watcher, const Action<T>& action) {
        return HandlerOf<T>().Subscribe(watcher, action);
    }
    template <class T> void Unsub(const Action<T>& action) {
        if (Handler<T>* handler = FindHandler<T>()) handler->Unsubscribe(action);
    }
    template <class T> void FireEvent(const T& args) {
        if (EventTrace::IsOn()) EventTrace::Write(args);
        HandlerOf<T>().Fire(args);
    }

    /// Purges the subscriptions of destroyed scene watchers of every event type.
    void CheckHandlersOnLoad();
    /// Applies the pending removals of every event type.
    void CleanUp();
    /// The handlers in the order their event types were first used.
    const std::vector<HandlerBase*>& Handlers() const { return ordered; }

private:
    friend class Subscription;

    EventManager();
    void AddHelper();
    // A token's unsubscription: nothing when the bus is gone; a later bus never holds the id.
    static void Release(size_t typeIndex, uint64_t id);

    template <class T> bool HasWatchersDirect() {
        Handler<T>* handler = FindHandler<T>();
        return handler && handler->HasWatchersDirect();
    }
    template <class T> Handler<T>* FindHandler() {
        size_t index = TypeIndex<T>();
        return index < _handlers.size() ? static_cast<Handler<T>*>(_handlers[index].get()) : nullptr;
    }
    template <class T> Handler<T>& HandlerOf() {
        if (Handler<T>* handler = FindHandler<T>()) return *handler;
        size_t index = TypeIndex<T>();
        if (_handlers.size() <= index) _handlers.resize(index + 1);
        auto handler = std::make_unique<Handler<T>>();
        Handler<T>& created = *handler;
        ordered.push_back(handler.get());
        _handlers[index] = std::move(handler);
        return created;
    }

    // Each event type gets a small dense number on first use, so a lookup is one index.
    static size_t NextTypeIndex();
    template <class T> static size_t TypeIndex() {
        static const size_t index = NextTypeIndex();
        return index;
    }

    static inline std::unique_ptr<EventManager> _instance;
    std::vector<std::unique_ptr<HandlerBase>> _handlers;
    std::vector<HandlerBase*> ordered;
};

} // namespace Core::Events
