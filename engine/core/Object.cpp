// The slot table behind handles.
#include "engine/core/Object.h"

#include "engine/core/Assert.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Freed slots are reused last in, first out, and `slots` does not shrink, so an index once handed
// out stays in range.
struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};

SlotTable& table() {
    // Built on first use, so objects constructed during static initialisation find the table
    // ready.
    static SlotTable t;
    return t;
}

} // namespace

Object::Object() {
    SlotTable& t = table();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = this;
    // A reused slot had its generation raised when its last object died. If the object with handle
    // {5, 1} is destroyed, the next one in slot 5 gets {5, 2} and the old handle resolves to null.
    handle_ = Handle{slot, t.slots[slot].generation};
    ++t.live;
}

Object::~Object() {
    SlotTable& t = table();
    ENGINE_ASSERT(handle_.slot < t.slots.size() && t.slots[handle_.slot].object == this,
                  "the slot table lost track of an object");
    Slot& s = t.slots[handle_.slot];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1; // generation 0 never names a live object
    t.freeSlots.push_back(handle_.slot);
    --t.live;
}

Object* Object::resolve(Handle handle) {
    const SlotTable& t = table();
    if (handle.slot == 0 || handle.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.slot];
    // A freed slot holds null, so even a matching generation yields no object.
    return s.generation == handle.generation ? s.object : nullptr;
}

std::uint32_t Object::liveCount() {
    return table().live;
}

} // namespace engine
