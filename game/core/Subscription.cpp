/*
 * Moves and releases subscription tokens, with id 0 marking an empty one.
 */
#include "core/Subscription.h"

#include "core/EventManager.h"

namespace Core::Events {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        typeIndex = other.typeIndex;
        id = other.id;
        // Only one token may keep the id, so it is released once.
        other.id = 0;
    }
    return *this;
}

void Subscription::Reset() noexcept {
    if (id == 0) return;
    EventManager::Release(typeIndex, id);
    id = 0;
}

} // namespace Core::Events
