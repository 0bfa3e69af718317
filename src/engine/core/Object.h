#pragma once
// Base of every scene object and component: a name, a run-time instance id, and a generational slot
// that safe references (Ref<T>) check on use, so a reference to a destroyed object reads null.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
/// Global slot table; slots are reused with a new generation after destruction.
class Registry {
public:
    static uint32_t Acquire(Object* obj, uint32_t& generation);
    static void Release(uint32_t index);
    static Object* Get(uint32_t index, uint32_t generation) {
        auto& s = Slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
    static std::vector<Slot>& Slots();
};

class RefBase;
/// While alive, every Ref copied is recorded so Instantiate can point copies at the copied objects.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;
    static CloneContext* Active();
    void Record(RefBase* ref) { refs.push_back(ref); }
    std::vector<RefBase*> refs;

private:
    CloneContext* previous;
};
}  // namespace detail

class Object {
public:
    Object();
    /// A copy is a new object: it gets its own slot and instance id; only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    /// Run-time identifier, unique for the whole run (never reused); 0 is never an id.
    [[nodiscard]] int32_t GetInstanceID() const { return instanceId; }
    /// The live object with that id, or null.
    [[nodiscard]] static Object* FindByInstanceID(int32_t id);

    [[nodiscard]] uint32_t SlotIndex() const { return slot; }
    [[nodiscard]] uint32_t SlotGeneration() const { return generation; }

private:
    void Register();
    uint32_t slot = 0;
    uint32_t generation = 0;
    int32_t instanceId = 0;
};

namespace detail {
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { Assign(o); }
    RefBase(const RefBase& o) : index(o.index), generation(o.generation) {
        if (auto* ctx = CloneContext::Active()) ctx->Record(this);
    }
    RefBase& operator=(const RefBase& o) {
        index = o.index;
        generation = o.generation;
        return *this;
    }
    [[nodiscard]] Object* GetObject() const {
        return generation ? Registry::Get(index, generation) : nullptr;
    }
    void Assign(const Object* o) {
        index = o ? o->SlotIndex() : 0;
        generation = o ? o->SlotGeneration() : 0;
    }
    void Reset() { index = generation = 0; }

protected:
    uint32_t index = 0;
    uint32_t generation = 0;
};
}  // namespace detail

/// A safe reference: reads null once its target is destroyed. Cheap to copy; no allocation.
/// Inside an instantiated copy, references to objects of the copied hierarchy point at the copies.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(static_cast<const Object*>(p)) {}
    Ref(T& p) : RefBase(static_cast<const Object*>(&p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(static_cast<const Object*>(o.get())) {
        if (auto* ctx = detail::CloneContext::Active()) ctx->Record(this);
    }
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    [[nodiscard]] T* get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace engine
