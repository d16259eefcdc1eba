#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

/// The base of everything that lives in a scene (objects and components): a name and a
/// generational identity that `Ref` handles check, so a destroyed object is never reached.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Objects and components come from the engine's block heap: one enemy's lie together, and a crowd
    /// lies on a few pages.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

    /// The object's name.
    const std::string& GetName() const { return name_; }
    /// Renames the object.
    void SetName(std::string name) { name_ = std::move(name); }

    /// Index of the identity slot; unique among living objects.
    uint32_t SlotIndex() const { return slot_; }
    /// Generation of the slot; together with the index unique for the whole process.
    uint32_t Generation() const { return generation_; }
    /// The slot index and generation in one number: never reused in the process, so it can key a record
    /// that outlives the object.
    uint64_t InstanceId() const { return (static_cast<uint64_t>(slot_) << 32) | generation_; }

private:
    std::string name_;
    uint32_t slot_;
    uint32_t generation_;
};

namespace Detail {
/// The living object in a slot of the given generation, or nullptr.
Object* ResolveSlot(uint32_t slot, uint32_t generation);
} // namespace Detail

/// A weak handle to a scene object or component: it says whether its target still lives,
/// and a destroyed target compares equal to nullptr. `T` may be incomplete where the handle is only
/// declared (a record naming a component of a later module).
template <class T> class Ref final {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "Ref targets must derive from Engine::Object");
        if (target) {
            slot_ = target->SlotIndex();
            generation_ = target->Generation();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target while it lives, else nullptr.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref targets must derive from Engine::Object");
        Object* o = GetObject();
        return o ? static_cast<T*>(o) : nullptr;
    }
    /// The target as a plain `Object` while it lives, else nullptr; needs no complete `T`.
    Object* GetObject() const { return generation_ == 0 ? nullptr : Detail::ResolveSlot(slot_, generation_); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Whether this handle ever pointed at something (alive or not).
    bool IsSet() const { return generation_ != 0; }
    /// Clears the handle.
    void Reset() { generation_ = 0; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    /// Two handles are equal when they reach the same living object, or both reach nothing.
    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const Object*>(a.Get()) == static_cast<const Object*>(b.Get());
    }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace Engine
