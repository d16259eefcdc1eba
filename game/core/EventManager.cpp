/*
 * Holds the bus's untyped half: creating and dropping the single instance, and passing upkeep to
 * every handler. _handlers owns them by type number, while ordered borrows the same pointers in
 * order of first use.
 */
#include "core/EventManager.h"

#include "core/EventHelper.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Core::Events {

EventManager::EventManager() {
    _handlers.reserve(HandlerBase::InitialCapacity);
    ordered.reserve(HandlerBase::InitialCapacity);
}

EventManager& EventManager::Instance() {
    if (!_instance) {
        // Stored before AddHelper runs, so a nested Instance() call finds this bus.
        _instance.reset(new EventManager());
        _instance->AddHelper();
    }
    return *_instance;
}

void EventManager::Shutdown() { _instance.reset(); }

void EventManager::AddHelper() {
    // Without a running world (a bus used on its own) there is no scene to hold the helper.
    if (!Engine::World::CurrentOrNull()) return;
    Engine::GameObject::Create("[EventHelper]")->AddComponent<EventHelper>();
}

void EventManager::Release(size_t typeIndex, uint64_t id) {
    // Type numbers outlive a bus, so an old token's index may lie beyond a new bus's handlers.
    if (!_instance || typeIndex >= _instance->_handlers.size()) return;
    if (HandlerBase* handler = _instance->_handlers[typeIndex].get()) handler->Release(id);
}

void EventManager::CheckHandlersOnLoad() {
    for (HandlerBase* handler : ordered)
        handler->FixWatchers();
}

void EventManager::CleanUp() {
    for (HandlerBase* handler : ordered)
        handler->CleanUp();
}

size_t EventManager::NextTypeIndex() {
    static size_t next = 0;
    return next++;
}

} // namespace Core::Events
