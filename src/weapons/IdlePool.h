#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace lf {

// A stack of idle pooled objects: pop one or build a new one, push it back when it is done.
// Pools only grow; the stack keeps its capacity, so steady play allocates nothing here.
// Entries whose object died meanwhile (their parent was destroyed) are skipped.
template <class T>
class IdlePool {
public:
    T* Pop() {
        while (!idle.empty()) {
            T* t = idle.back().Get();
            idle.pop_back();
            if (t && !t->GetGameObject()->IsDestroyPending()) return t;
        }
        return nullptr;
    }

    // An idle one, or a fresh one built from `link` under `parent` (inactive until the caller starts it).
    T* PopOrCreate(const Template<T>& link, GameObject* parent) {
        if (T* t = Pop()) return t;
        if (!link) return nullptr;
        T* t = link.Instantiate(parent, false);
        if (t) {
            ++created;
            if (idle.capacity() < created) idle.reserve(created * 2);
        }
        return t;
    }

    // Builds idle objects from `link` under `parent` until the pool holds `count` in all.
    void Fill(const Template<T>& link, GameObject* parent, size_t count) {
        if (!link) return;
        if (idle.capacity() < count) idle.reserve(count * 2);
        while (created < count) {
            T* t = link.Instantiate(parent, false);
            if (!t) return;
            ++created;
            idle.push_back(Ref<T>(t));
        }
    }

    void Push(T* t) {
        if (t) idle.push_back(Ref<T>(t));
    }

    size_t IdleCount() const { return idle.size(); }
    // How many objects this pool has built.
    size_t CreatedCount() const { return created; }

private:
    std::vector<Ref<T>> idle;
    size_t created = 0;
};

}  // namespace lf
