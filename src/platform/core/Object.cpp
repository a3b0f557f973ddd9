/*
 * Hands out table slots to objects and tells stale ids from current ones by a generation counter
 * in each slot. Release raises the counter before the slot is reused: if slot 5 was given out at
 * generation 1, its next owner gets 2 and the old id stops matching.
 */
#include "platform/core/Object.h"

namespace lf {
namespace {
struct Slot {
    void* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Table& Registry() {
    static Table table;
    return table;
}
}  // namespace

ObjectId ObjectRegistry::Register(void* object) {
    Table& t = Registry();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    Table& t = Registry();
    // A second release of the same id fails this test, so a slot cannot enter freeList twice.
    if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return;
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // generation 0 means "none"
    t.freeList.push_back(id.index);
    --t.live;
}

bool ObjectRegistry::IsAlive(ObjectId id) {
    const Table& t = Registry();
    return id.generation != 0 && id.index < t.slots.size() && t.slots[id.index].generation == id.generation;
}

size_t ObjectRegistry::LiveCount() { return Registry().live; }

}  // namespace lf
