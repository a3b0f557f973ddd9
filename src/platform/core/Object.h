#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

// Index + generation of a live engine object; stale ids resolve to nothing.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool IsNone() const { return generation == 0; }
};

// Slot table behind ObjectId. Engine objects register on construction and free their
// slot on destruction, so checked references never dangle.
class ObjectRegistry {
public:
    static ObjectId Register(void* object);
    static void Release(ObjectId id);
    static bool IsAlive(ObjectId id);
    static size_t LiveCount();
};

// Base of GameObject and Component: identity only.
class Object {
public:
    Object() : id(ObjectRegistry::Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Release(id); }
    ObjectId Id() const { return id; }

private:
    ObjectId id;
};

// Checked, non-owning reference to a GameObject or Component; Get() is null once it is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr(p), id(p ? p->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose
    T* Get() const { return ptr && ObjectRegistry::IsAlive(id) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { ptr = nullptr; id = {}; }

private:
    T* ptr = nullptr;
    ObjectId id;
};

}  // namespace lf
