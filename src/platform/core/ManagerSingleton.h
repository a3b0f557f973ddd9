#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace lf {

// Base of the scene-wide managers. The first instance registers itself when created; a
// second one is logged and left unregistered, so the first stays in charge.
template <class T>
class ManagerSingleton : public Component {
public:
    // Cast on read, not in the constructor: while the base is built the object is not yet a T.
    static T* Instance() { return static_cast<T*>(instance); }
    static bool HasInstance() { return instance != nullptr; }

protected:
    ManagerSingleton() {
        if (instance) {
            Log::Error("One or more instance of " + std::string(TypeName<T>()));
            return;
        }
        instance = this;
    }
    ~ManagerSingleton() override {
        if (instance == this) instance = nullptr;
    }
    Transform& CachedTransform() const { return GetTransform(); }
    bool IsRegisteredInstance() const { return instance == this; }

private:
    static inline ManagerSingleton* instance = nullptr;
};

}  // namespace lf
