/*
 * Starts a drop's effect and moves it between the drop and the drop's parent, so it can outlive
 * the drop being switched off.
 */
#include "road/DropEffect.h"

#include "platform/core/GameObject.h"
#include "weapons/ParticlesPoolObject.h"

namespace lf {

void DropEffect::Show(GameObject* blast) {
    if (!blast) return;
    if (auto* fx = blast->GetComponent<ParticlesPoolObject>())
        fx->OnCreateFromPool({});
    else
        blast->SetActive(true);
}

void DropEffect::LeaveBehind(GameObject* blast, GameObject* can) {
    if (!blast || !can || blast->Parent() != can) return;
    Transform* parent = can->GetTransform().Parent();
    blast->GetTransform().SetParent(parent, true);
}

void DropEffect::PutBack(GameObject* blast, GameObject* can) {
    if (!blast || !can || blast->Parent() == can) return;
    blast->GetTransform().SetParent(&can->GetTransform(), true);
    // Hidden again, so reactivating the drop does not show the effect early.
    blast->SetActive(false);
}

}  // namespace lf
