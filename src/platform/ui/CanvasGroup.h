#pragma once
#include "platform/core/Component.h"

namespace lf {

// Fades and locks a whole subtree: alpha multiplies every graphic below; a non-interactable
// group disables its buttons; one that does not block raycasts lets touches through.
class CanvasGroup : public Component {
public:
    float Alpha = 1.f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

}  // namespace lf
