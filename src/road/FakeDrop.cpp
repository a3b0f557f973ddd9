/*
 * Detaches a part and lets physics, an impulse and a spin tween carry it away. DropPart decides
 * between swapping in a replacement object and a real launch; the launch clears old tweens, hands
 * the body to physics and then applies the tables for the part's side. The droped flag links the
 * stages: it blocks a second launch and switches on the height check in FixedUpdate. Push, Spin
 * and HandToPhysics keep no state of their own, so other kinds of drop can use them on their own
 * bodies.
 */
#include "road/FakeDrop.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "crews/ShootListener.h"
#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenService.h"
#include "road/PartDropManager.h"
#include "vehicles/CameraController.h"

namespace lf {

namespace {

const char* SideName(DropType type) {
    switch (type) {
        case DropType::None:
            return "None";
        case DropType::LeftPart:
            return "LeftPart";
        case DropType::RightPart:
            return "RightPart";
        case DropType::CentrePart:
            return "CentrePart";
    }
    return "None";
}

std::string Missing(const char* what, DropType side, bool onFinish) {
    return std::string(what) + SideName(side) + " | " + (onFinish ? "True" : "False");
}

}  // namespace

// A failed lookup is not remembered, so it is repeated on the next call.
ShootListener* FakeDrop::Listener() {
    if (!listener) listener = GetComponent<ShootListener>();
    return listener;
}

Rigidbody* FakeDrop::PartBody() {
    if (!partBody) partBody = GetComponent<Rigidbody>();
    return partBody;
}

Collider* FakeDrop::PartCollider() {
    if (!partCollider) partCollider = GetComponent<Collider>();
    return partCollider;
}

bool FakeDrop::IsDetached() const {
    return GetTransform().Parent() == nullptr;
}

void FakeDrop::Start() {
    if (isSwitcher && switchTo) switchTo->SetActive(false);
}

// Kills tweens only: the droped flag, the parent and the body stay as they are.
void FakeDrop::CleanDrop() {
    unparentTween.Kill();
    rotateTween.Kill();
    TweenService::Get().KillTweensOf(GetGameObject());
}

// With onFinish set there is no vibration, and a switcher flies like an ordinary part instead of
// being swapped. A part without a body does nothing more than hide disableOnDrop and possibly
// vibrate, and it does not become droped.
void FakeDrop::DropPart(glm::vec3 /*carCenter*/, bool onFinish) {
    if (_dropType == DropType::None) return;
    if (disableOnDrop && disableOnDrop->ActiveSelf()) disableOnDrop->SetActive(false);
    if (!onFinish && !droped) VibroController::PlayVibro(HapticPattern::MediumImpact);
    if (isSwitcher && !droped && !onFinish) {
        if (switchTo) switchTo->SetActive(true);
        GetGameObject()->SetActive(false);
        droped = true;
        return;
    }
    if (!PartBody() || droped) return;
    // Has to precede the launch, since it would also kill the tweens that the launch creates.
    CleanDrop();
    MakeDebris();
    droped = true;
    LaunchWithTables(onFinish);
}

void FakeDrop::MakeDebris() {
    GetGameObject()->SetLayerRecursively(LayerMask::CarPartsDroped);
    // Our mesh colliders are convex hulls already.
    HandToPhysics(PartBody());
}

void FakeDrop::HandToPhysics(Rigidbody* body) {
    if (!body) return;
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->WakeUp();
}

// With an unparent time of 0 the piece is detached before the impulse and the returned tween is
// empty. With 0.2 the impulse comes first and the piece leaves its parent 0.2 later.
Tween FakeDrop::Push(Transform& piece, Rigidbody* body, const PushDrop& push) {
    Tween detach;
    const float unparent = push.UnparentTime();
    if (unparent <= 0.f) {
        piece.SetParent(nullptr, true);
    } else {
        Transform* t = &piece;
        // The callback holds a plain pointer to the piece; tying the tween to its object lets
        // KillTweensOf cancel a pending detach.
        detach = TweenService::Get()
                     .DelayedCall(unparent, [t] { t->SetParent(nullptr, true); })
                     .SetTarget(piece.GetGameObject());
    }
    if (body) body->AddForce(push.dropVector * push.DropForce(), ForceMode::Impulse);
    return detach;
}

Tween FakeDrop::Spin(Transform& piece, const RotateDrop& rotate, float& turnedSoFar) {
    const glm::vec3 axis = rotate.rotateVector;
    // A zero vector has no direction, and normalizing it would divide by zero and spoil the
    // rotation.
    if (glm::dot(axis, axis) <= 0.f) return {};
    const glm::vec3 unit = glm::normalize(axis);
    Transform* t = &piece;
    float* turned = &turnedSoFar;
    *turned = 0.f;
    // Turned step by step on top of what physics does to the piece.
    Tween spin = TweenService::Get()
                     .Value(0.f, rotate.RotateForce(), rotate.RotateTime(),
                            [t, unit, turned](float v) {
                                // The tween delivers the total angle, so only the difference is
                                // applied: totals of 30 and then 50 degrees turn the piece by 30
                                // and then 20.
                                const float step = glm::radians(v - *turned);
                                *turned = v;
                                // Multiplying on the left keeps the axis fixed while the piece
                                // tumbles; on the right it would turn with the piece.
                                t->SetRotation(glm::angleAxis(step, unit) * t->Rotation());
                            })
                     .SetEase(Ease::Linear)
                     .SetTarget(piece.GetGameObject());
    // A curve with keys replaces the linear easing set above.
    if (rotate.rotateCurve.KeyCount() > 0) spin.SetEase(rotate.rotateCurve);
    return spin;
}

void FakeDrop::LogMissing(const char* what, DropType side, bool onFinish) {
    Log::Error(Missing(what, side, onFinish));
}

// Push and spin are looked up separately, so a part lacking one table still gets the other.
// Without a PartDropManager both are logged as missing.
void FakeDrop::LaunchWithTables(bool onFinish) {
    const PartDropManager* tables = PartDropManager::Instance();
    const PushDrop* push = tables ? tables->GetPushConfig(_dropType, onFinish) : nullptr;
    const RotateDrop* rotate = tables ? tables->GetRotateConfig(_dropType, onFinish) : nullptr;
    if (push)
        unparentTween = Push(GetTransform(), PartBody(), *push);
    else
        LogMissing("NO PUSH CONFIG ", _dropType, onFinish);
    if (rotate)
        rotateTween = Spin(GetTransform(), *rotate, rotateTurned);
    else
        LogMissing("NO ROTATE CONFIG ", _dropType, onFinish);
}

// Acts only strictly below FallHeight: at -10 the piece is left alone, at -10.2 it is hidden or
// frozen. A body that is already kinematic is left as it is.
void FakeDrop::FixedUpdate() {
    if (!droped) return;
    const glm::vec3 pos = GetTransform().Position();
    if (pos.y >= FallHeight) return;
    Rigidbody* body = PartBody();
    if (!body || body->IsKinematic()) return;
    // Without a camera every piece counts as seen: it freezes where it fell instead of vanishing.
    const CameraController* camera = CameraController::Instance();
    if (camera && !camera->IsVisibleToCamera(pos)) {
        GetGameObject()->SetActive(false);
        return;
    }
    body->SetKinematic(true);
    body->SetUseGravity(false);
    // Ends this check for the frozen piece, and makes Droped() report false from now on.
    droped = false;
}

}  // namespace lf
