/*
 * Calls the functions stored in one of two listener lists, in the order they were added, when an
 * animation event's name matches.
 */
#include "towers/AnimatorCallback.h"

#include <algorithm>

namespace TD::Game {

void AnimatorCallback::RemoveListeners(const void* owner) {
    const auto byOwner = [owner](const auto& listener) { return listener.first == owner; };
    std::erase_if(CompleteCallback, byOwner);
    std::erase_if(StartCallback, byOwner);
}

void AnimatorCallback::OnAnimationEvent(std::string_view name) {
    if (name == "SetTriggerStart") SetTriggerStart();
    if (name == "SetTriggerComplete") SetTriggerComplete();
}

void AnimatorCallback::Invoke(const Listeners& listeners) {
    // The list is walked in place, so a listener must not add to or remove from it while being
    // called.
    for (const auto& listener : listeners)
        listener.second();
}

} // namespace TD::Game
