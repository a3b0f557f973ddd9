/*
 * Launches a base piece in one of two ways: by the base setting's own force, or outward from a
 * blast centre. Both paths go through BeginDrop first and push the body only when it returns true.
 * BeginDrop also starts the collider pause, which a tween on this game object ends.
 */
#include "road/FakeDropEnemyBase.h"

#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenService.h"
#include "road/BaseDropConfig.h"
#include "road/PartDropManager.h"

namespace lf {

const BaseDropConfig& FakeDropEnemyBase::Settings() {
    // Static, so the returned reference stays valid after the call.
    static const BaseDropConfig still;
    const PartDropManager* tables = PartDropManager::Instance();
    return tables ? tables->GetBaseDropConfig() : still;
}

void FakeDropEnemyBase::LaunchWithBaseSettings(Rigidbody* body, const BaseDropConfig& cfg) {
    if (!body) return;
    body->AddForce(cfg.DropVector() * cfg.DropForce(), ForceMode::Impulse);
    body->AddTorque(cfg.DropVector(), ForceMode::Impulse);
}

void FakeDropEnemyBase::BlowAway(Rigidbody* body, glm::vec3 center, const BaseDropConfig& cfg) {
    if (!body) return;
    body->AddExplosionForce(BlowForce, center, BlowRadius, BlowUpwards, ForceMode::Impulse);
    body->AddTorque(cfg.DropVector(), ForceMode::Impulse);
}

bool FakeDropEnemyBase::BeginDrop(bool haptic, bool switchNow) {
    // Runs before the early returns, so even a piece that only switches looks loses this object.
    if (disableOnDrop && disableOnDrop->ActiveSelf()) disableOnDrop->SetActive(false);
    if (haptic) VibroController::PlayVibro(HapticPattern::MediumImpact);
    if (switchNow) {
        if (switchTo) switchTo->SetActive(true);
        GetGameObject()->SetActive(false);
        SetDroped(true);
        return false;
    }
    // A repeated hit ends here, so a flying piece is not launched twice.
    if (!PartBody() || Droped()) return false;
    CleanDrop();
    SetDroped(true);
    MakeDebris();
    SwitchColliderOffFor(Settings().disableColliderTime);
    return true;
}

void FakeDropEnemyBase::SwitchColliderOffFor(float seconds) {
    Collider* collider = PartCollider();
    if (!collider) return;
    collider->SetEnabled(false);
    colliderOff = true;
    GameObject* self = GetGameObject();
    colliderTween = TweenService::Get()
                        .DelayedCall(seconds,
                                     [this, self] {
                                         if (Collider* c = PartCollider()) c->SetEnabled(true);
                                         colliderOff = false;
                                         // Ends whatever other tweens target this object, once the
                                         // collider is back.
                                         TweenService::Get().KillTweensOf(self);
                                     })
                        .SetTarget(self);
}

void FakeDropEnemyBase::DropPart(glm::vec3 /*carCenter*/, bool onFinish) {
    // Read before BeginDrop sets the flag. During a finish switchNow is false, so a switcher flies
    // like an ordinary piece.
    const bool intact = !Droped();
    if (!BeginDrop(intact && !onFinish, isSwitcher && intact && !onFinish)) return;
    LaunchWithBaseSettings(PartBody(), Settings());
}

void FakeDropEnemyBase::DropPartBlowBase(glm::vec3 center) {
    // There is no finish case here: an intact switcher swaps and gets no blast impulse.
    const bool intact = !Droped();
    if (!BeginDrop(intact, isSwitcher && intact)) return;
    BlowAway(PartBody(), center, Settings());
}

}  // namespace lf
