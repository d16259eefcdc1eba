#pragma once

#include <cstddef>
#include <cstdint>

namespace Core::Events {

/// One subscription to the bus, held by its owner: resetting or destroying the token unsubscribes. It
/// only ever reaches the bus it was made on, and is silent when that bus has been shut down or has
/// already dropped the subscription itself (a destroyed scene owner's).
class [[nodiscard]] Subscription final {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : typeIndex(other.typeIndex), id(other.id) { other.id = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes (deferred, as every removal) and leaves the token empty.
    void Reset() noexcept;
    /// Whether the token holds a subscription: not default-made, reset or moved from.
    explicit operator bool() const { return id != 0; }

private:
    friend class EventManager;
    Subscription(size_t typeIndex, uint64_t id) : typeIndex(typeIndex), id(id) {}

    size_t typeIndex = 0;
    // Unique for the whole process, so a token never finds anything on a later bus; 0 holds nothing.
    uint64_t id = 0;
};

} // namespace Core::Events
