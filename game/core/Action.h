#pragma once

#include <cstring>
#include <type_traits>

namespace Core::Events {

/// A subscriber's method bound to its object. Two actions are equal when they reach the same method
/// of the same object, so an action built anew for unsubscribing finds the subscribed one.
template <class T> class Action final {
public:
    template <class C> Action(void (C::*method)(const T&), C* target) : target_(target), invoke_(&Call<C>) {
        static_assert(sizeof(method) <= sizeof(method_), "method pointer too large");
        std::memcpy(method_, &method, sizeof(method));
    }

    void operator()(const T& args) const { invoke_(target_, method_, args); }

    /// The object the method is called on.
    const void* Target() const { return target_; }

    friend bool operator==(const Action& a, const Action& b) {
        return a.target_ == b.target_ && a.invoke_ == b.invoke_ &&
               std::memcmp(a.method_, b.method_, sizeof(method_)) == 0;
    }

private:
    using Invoker = void (*)(void*, const unsigned char*, const T&);

    template <class C> static void Call(void* target, const unsigned char* bytes, const T& args) {
        void (C::*method)(const T&);
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<C*>(target)->*method)(args);
    }

    void* target_;
    Invoker invoke_;
    // Room for any member-function pointer (two words on the Itanium ABI); unused bytes stay zero.
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
};

} // namespace Core::Events
