#pragma once
#include "CrewFixture.h"
#include "crews/CarDriver.h"
#include "crews/CharacterAnimator.h"
#include "crews/OutfitController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace lf {

// Builds characters the way content does: a skin renderer, a pose driver, an outfit with one
// helmet, two hairs and two masks, a blood effect, and a root body plus two limbs, all kinematic
// until dropped.
class DriverFixture : public CrewFixture {
protected:
    template <class D = CarDriver>
    D* MakeCharacter(AnimationType type, float health, GameObject* parent = nullptr) {
        GameObject* root = scene->CreateObject("Character", parent);
        root->SetActive(false);
        auto* d = root->AddComponent<D>();
        Dress(d, type, health);
        root->SetActive(true);
        d->SetDriveType(type);
        return d;
    }

private:
    // Out of line: render and physics headers don't mix in one file.
    static void Dress(CarDriverBase* d, AnimationType type, float health);
};

}  // namespace lf
