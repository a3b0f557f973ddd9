#pragma once

#include "platform/core/Object.h"

namespace lf {

// Lets a hook adapter that serves only part of an interface take the installed slot while
// passing the rest on to whoever held it before. The previous hook is watched through a checked
// reference when it is an engine object, so a previous hook destroyed first is simply dropped.
template <class T>
class HookChain {
public:
    // Installs `self`, keeping what was installed (if anything else) as the next hook.
    void Take(T* self) {
        if (T::IsInstalled() && &T::Get() != self) {
            next = &T::Get();
            nextObject = Ref<Object>(dynamic_cast<Object*>(next));
            watched = nextObject.Get() != nullptr;
        }
        T::Install(self);
    }
    // The next hook while it lives, else null (the caller uses the interface's defaults).
    T* Next() const {
        if (!next || (watched && !nextObject)) return nullptr;
        return next;
    }
    // Gives the slot back to the next hook, if `self` still holds it.
    void Release(T* self) {
        if (T::IsInstalled() && &T::Get() == self) T::Install(Next());
        next = nullptr;
        nextObject.Reset();
        watched = false;
    }

private:
    T* next = nullptr;
    Ref<Object> nextObject;
    bool watched = false;
};

}  // namespace lf
