#include "core/Subscription.h"

#include "core/EventManager.h"

namespace Core::Events {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        typeIndex_ = other.typeIndex_;
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Subscription::Reset() noexcept {
    if (id_ == 0) return;
    EventManager::Release(typeIndex_, id_);
    id_ = 0;
}

} // namespace Core::Events
