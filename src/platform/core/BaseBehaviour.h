#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lf {

class RectTransform;

// Base of the game's ordinary components. The UI rectangle is looked up once, on first use.
class BaseBehaviour : public Component {
public:
    Transform& CachedTransform() const { return GetTransform(); }

    template <class R = RectTransform>
    R* GetRectTransform() const {
        if (!rectLooked) {
            rect = GetComponent<R>();
            rectLooked = true;
        }
        return static_cast<R*>(rect);
    }

private:
    mutable void* rect = nullptr;
    mutable bool rectLooked = false;
};

}  // namespace lf
