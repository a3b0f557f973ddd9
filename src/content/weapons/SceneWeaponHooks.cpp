/*
 * Connects the guns' splash rules to the physics scene. CollectSplash gathers the colliders inside
 * a blast, and Describe turns each into a hit record: either a car part with its drop and view, or
 * a driver with its listener.
 */
#include "content/weapons/SceneWeaponHooks.h"

#include "crews/CarDriverBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "platform/app/AppServices.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "vehicles/VehicleView.h"

namespace lf {

void SceneWeaponHooks::LightImpact() {
    if (Haptic) {
        Haptic();
    } else if (Haptics* h = AppServices::Vibration()) {
        h->Play(HapticPattern::LightImpact);
    }
}

// Resets the record first, so one record can serve many colliders with nothing carried over. A
// part listener wins over a driver listener on the same object.
bool SceneWeaponHooks::Describe(const Collider& collider, SplashHit& out) {
    GameObject* go = collider.GetGameObject();
    out = SplashHit{};
    if (auto* part = go->GetComponent<ShootCarPartListener>()) {
        // A shootable part and its drop live on the same object, so the object names the drop.
        out.drop = go;
        out.dropListener = part;
        out.dropCanBeDropped = part->canBeDroped;
        out.view = go->GetComponentInParent<VehicleView>();
        return true;
    }
    if (auto* body = go->GetComponent<ShootDriverListener>()) {
        CarDriverBase* character = body->Driver();
        if (!character) return false;
        out.character = character;
        out.characterListener = body;
        out.isDriver = character->IsDriver();
        return true;
    }
    return false;
}

// Drivers are searched for in both cases; baseLevel only swaps car parts for base parts. Hits are
// appended, one per matching collider, so entries already in the list stay.
void SceneWeaponHooks::CollectSplash(glm::vec3 center, float radius, bool baseLevel, std::vector<SplashHit>& out) {
    const int mask = LayerMask::Bit(LayerMask::CarDriver) |
                     LayerMask::Bit(baseLevel ? LayerMask::BaseParts : LayerMask::CarParts);
    colliders.clear();
    Physics::OverlapSphere(center, radius, mask, colliders);
    SplashHit hit;
    for (const Collider* c : colliders)
        if (c && Describe(*c, hit)) out.push_back(hit);
}

const Object* SceneWeaponHooks::DropOf(ShootListener* listener) const {
    if (!listener || !dynamic_cast<ShootCarPartListener*>(listener)) return nullptr;
    return listener->GetGameObject();
}

}  // namespace lf
