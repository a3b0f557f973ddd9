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

void FakeDrop::CleanDrop() {
    unparentTween.Kill();
    rotateTween.Kill();
    TweenService::Get().KillTweensOf(GetGameObject());
}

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
    CleanDrop();
    MakeDebris();
    droped = true;
    LaunchWithTables(onFinish);
}

void FakeDrop::MakeDebris() {
    GetGameObject()->SetLayerRecursively(LayerMask::CarPartsDroped);
    // Our mesh colliders are convex hulls already.
    if (Rigidbody* body = PartBody()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->WakeUp();
    }
}

void FakeDrop::LaunchWithTables(bool onFinish) {
    const PartDropManager* tables = PartDropManager::Instance();
    const PushDrop* push = tables ? tables->GetPushConfig(_dropType, onFinish) : nullptr;
    const RotateDrop* rotate = tables ? tables->GetRotateConfig(_dropType, onFinish) : nullptr;
    TweenService& tweens = TweenService::Get();
    GameObject* self = GetGameObject();

    if (push) {
        const float unparent = push->UnparentTime();
        if (unparent <= 0.f) {
            GetTransform().SetParent(nullptr, true);
        } else {
            unparentTween = tweens.DelayedCall(unparent, [this] { GetTransform().SetParent(nullptr, true); })
                                .SetTarget(self);
        }
        if (Rigidbody* body = PartBody())
            body->AddForce(push->dropVector * push->DropForce(), ForceMode::Impulse);
    } else {
        Log::Error(Missing("NO PUSH CONFIG ", _dropType, onFinish));
    }

    if (rotate) {
        const glm::vec3 axis = rotate->rotateVector;
        const float angle = rotate->RotateForce();
        const float seconds = rotate->RotateTime();
        if (glm::dot(axis, axis) > 0.f) {
            const glm::vec3 unit = glm::normalize(axis);
            // Turned step by step on top of what physics does to the piece.
            rotateTurned = 0.f;
            rotateTween = tweens
                              .Value(0.f, angle, seconds,
                                     [this, unit](float v) {
                                         Transform& t = GetTransform();
                                         const float step = glm::radians(v - rotateTurned);
                                         rotateTurned = v;
                                         t.SetRotation(glm::angleAxis(step, unit) * t.Rotation());
                                     })
                              .SetEase(Ease::Linear)
                              .SetTarget(self);
            if (rotate->rotateCurve.KeyCount() > 0) rotateTween.SetEase(rotate->rotateCurve);
        }
    } else {
        Log::Error(Missing("NO ROTATE CONFIG ", _dropType, onFinish));
    }
}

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
    droped = false;
}

}  // namespace lf
