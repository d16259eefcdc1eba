#include "engine/Object.h"

#include "BlockHeap.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Process-wide so that refs stay meaningful across worlds in tests; slots are reused with a new
// generation, so a stale ref never reaches a newer object.
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

} // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(slot_);
}

void* Object::operator new(std::size_t size) {
    return Detail::BlockHeap::Take(Detail::BlockHeap::Kind::SceneObject, size);
}

void Object::operator delete(void* object, std::size_t size) noexcept {
    Detail::BlockHeap::Give(Detail::BlockHeap::Kind::SceneObject, object, size);
}

namespace Detail {
Object* ResolveSlot(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
} // namespace Detail

} // namespace Engine
