/*
 * Keeps the global tables that map slots and instance ids to live objects. Constructing an Object
 * takes a slot and a new id, and destroying it gives the slot back with a raised generation. A Ref
 * stores index and generation, so it stops resolving once the two differ. The active CloneContext
 * is tracked per thread.
 */
#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {
namespace detail {
namespace {
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> f;
    return f;
}
thread_local CloneContext* gActiveClone = nullptr;
}  // namespace

std::vector<Slot>& Registry::Slots() {
    static std::vector<Slot> s = [] {
        std::vector<Slot> v;
        v.reserve(4096);
        v.push_back({});  // slot 0 is never used, so a zero Ref is null
        return v;
    }();
    return s;
}

uint32_t Registry::Acquire(Object* obj, uint32_t& generation) {
    auto& s = Slots();
    auto& f = FreeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = uint32_t(s.size());
        s.push_back({});
    }
    s[index].ptr = obj;
    // If slot 5 was released at generation 1, its next owner gets 2, and old references holding 1
    // read null.
    generation = s[index].generation;
    return index;
}

void Registry::Release(uint32_t index) {
    auto& s = Slots();
    if (index == 0 || index >= s.size()) return;
    s[index].ptr = nullptr;
    // Wrapping skips 0, which RefBase treats as null.
    if (++s[index].generation == 0) s[index].generation = 1;
    FreeList().push_back(index);
}

// Saving the previous context lets contexts nest, provided they are destroyed in reverse order.
CloneContext::CloneContext() : previous(gActiveClone) { gActiveClone = this; }
CloneContext::~CloneContext() { gActiveClone = previous; }
CloneContext* CloneContext::Active() { return gActiveClone; }
}  // namespace detail

namespace {
int32_t gNextInstanceId = 1;
std::unordered_map<int32_t, Object*>& ById() {
    static std::unordered_map<int32_t, Object*> m;
    return m;
}
}  // namespace

Object::Object() { Register(); }
Object::Object(const Object& other) : name(other.name) { Register(); }

void Object::Register() {
    slot = detail::Registry::Acquire(this, generation);
    instanceId = gNextInstanceId++;
    ById()[instanceId] = this;
}

Object::~Object() {
    detail::Registry::Release(slot);
    ById().erase(instanceId);
}

Object* Object::FindByInstanceID(int32_t id) {
    auto it = ById().find(id);
    return it == ById().end() ? nullptr : it->second;
}

}  // namespace engine
