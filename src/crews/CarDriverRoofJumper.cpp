/*
 * Carries a character through a leap and its two endings. Start puts an extra root above the
 * character, and Jump runs a tween that moves this root along two curves; near the end each step
 * looks for the player car. A touch leads to Land, which deals the damage and shows the blast,
 * while a tween that completes without one drops the character. Both paths go through DropDriver,
 * and landed tells them apart.
 */
#include "crews/CarDriverRoofJumper.h"

#include <algorithm>

#include "core/RemoteGameConfig.h"
#include "crews/CarViewBase.h"
#include "crews/CharacterAnimator.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/tween/TweenService.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

void CarDriverRoofJumper::Start() {
    CarDriverBase::Start();
    playerMask = LayerMask::Bit(LayerMask::CarPartsPlayer);
    touched.reserve(8);
    // The jump moves this root, so the character's own pose under it stays untouched.
    GameObject* parent = GetGameObject()->Parent();
    jumpRoot = GetScene()->CreateObject("JumpRoot", parent);
    jumpRoot->GetTransform().SetLocalPosition(glm::vec3(0.f));
    jumpRoot->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Keeps the world pose, so putting the root in between does not shift the character.
    GetTransform().SetParent(&jumpRoot->GetTransform(), true);
}

// Does nothing before Start has made the root, or once dropped. Progress is linear, so v is plain
// time for the curves: after the 0.3 s delay, v = 0.9 comes at 0.3 + 0.45 = 0.75 s and the end at
// 0.8 s.
void CarDriverRoofJumper::Jump() {
    if (!jumpRoot || CurrentDriverConfig.IsDroped) return;
    if (_driverAnimator) _driverAnimator->SetTrigger(CharacterAnimator::JumpTrigger);
    TweenService& tweens = TweenService::Get();
    tweens.KillTweensOf(jumpRoot);
    landed = false;
    jumpTween = tweens.Value(0.f, 1.f, JumpSeconds, [this](float v) { OnJumpUpdate(v); })
                    .SetEase(Ease::Linear)
                    .SetDelay(JumpDelay)
                    .SetTarget(jumpRoot)
                    .OnComplete([this] {
                        // Missed the player car: fall off.
                        if (!landed) DropDriver(DriverDropType::Car);
                    });
}

void CarDriverRoofJumper::OnJumpUpdate(float v) {
    Transform& root = jumpRoot->GetTransform();
    // The curves set x and y alone; z stays as it was.
    root.SetLocalPosition(glm::vec3(xMove.Evaluate(v), yMove.Evaluate(v), root.LocalPosition().z));
    if (v <= ContactFrom || landed) return;
    touched.clear();
    // Measured from the character, which can sit away from the root that the tween moves.
    const glm::vec3 me = GetTransform().Position();
    if (Physics::OverlapSphere(me, ContactRadius, playerMask, touched) == 0) return;
    // Land on the lowest touched surface: the roof, not a gun sticking up from it.
    std::sort(touched.begin(), touched.end(),
              [me](Collider* a, Collider* b) { return a->ClosestPoint(me).y < b->ClosestPoint(me).y; });
    // With touched points at heights 1.2 and 1.8, the one at 1.2 becomes the contact for damage
    // and blast.
    Land(touched.front()->ClosestPoint(me));
}

void CarDriverRoofJumper::Land(glm::vec3 contact) {
    // Set before the tween is killed, so its completion handler cannot take this for a miss.
    landed = true;
    jumpTween.Kill();
    if (spearRoot) spearRoot->SetActive(false);
    StopRoutine(detachRoutine);
    DropDriver(DriverDropType::Car);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayExplosion(contact);

    CarManager* cm = CarManager::Instance();
    if (CarBase* player = cm ? cm->CurrentCarPlayer() : nullptr) {
        // The player car's shot path takes armor first and fails the level at 0.
        player->CarShooted(RemoteGameConfig::Current().JumperDamage, contact);
        // The blast sits on the player car's body so it rides along with it.
        VehicleView* view = player->MainCarView();
        GameObject* fx = nullptr;
        if (auto* carView = dynamic_cast<CarViewBase*>(view)) {
            fx = carView->CreateBlowFx(blowFxRoot, contact);
        } else if (view && blowFxRoot) {
            // Made inactive, then placed, then switched on, so the effect does not start at the
            // template's position.
            fx = blowFxRoot.Instantiate(view->GetGameObject(), false);
            if (fx) {
                fx->GetTransform().SetPosition(contact);
                fx->SetActive(true);
            }
        }
        if (fx) {
            // One per landing; it goes once it has played.
            Ref<GameObject> done(fx);
            // The car, and the effect under it, may be gone before the 3 s are up, hence the Ref
            // looked up again in the callback instead of a raw pointer.
            TweenService::Get()
                .DelayedCall(BlowFxSeconds,
                             [done] {
                                 if (GameObject* g = done.Get()) GameObject::Destroy(g);
                             })
                .SetTarget(fx);
        }
    }
    // DropDriver has already detached the character if its kind has a drop entry; this later
    // detach covers a kind without one.
    if (IsActiveAndEnabled()) detachRoutine = StartRoutine(DetachRoutine());
}

Routine CarDriverRoofJumper::DetachRoutine() {
    co_await Seconds(DetachSeconds);
    DetachFromParent();
}

void CarDriverRoofJumper::OnCleanDriver() {
    StopRoutine(detachRoutine);
}

// The caller's force is ignored in favour of the fixed BlowForce. The tween goes first, or it
// would keep moving the root and later report a miss.
void CarDriverRoofJumper::DropDriverBlow(glm::vec3 blowPosition, float /*force*/) {
    jumpTween.Kill();
    CarDriverBase::DropDriverBlow(blowPosition, BlowForce);
}

// Also called by the jump tween's own completion handler when the leap misses.
void CarDriverRoofJumper::DropDriver(DriverDropType type) {
    jumpTween.Kill();
    CarDriverBase::DropDriver(type);
}

}  // namespace lf
