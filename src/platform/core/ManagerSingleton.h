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
    static T* Instance() { return instance; }
    static bool HasInstance() { return instance != nullptr; }

protected:
    ManagerSingleton() {
        if (instance) {
            Log::Error("One or more instance of " + std::string(TypeName<T>()));
            return;
        }
        instance = static_cast<T*>(this);
    }
    ~ManagerSingleton() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
    Transform& CachedTransform() const { return GetTransform(); }
    bool IsRegisteredInstance() const { return instance == static_cast<const T*>(this); }

private:
    static inline T* instance = nullptr;
};

}  // namespace lf
