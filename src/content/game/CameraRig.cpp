#include "content/game/CameraRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/tween/AnimationCurve.h"
#include "vehicles/CameraController.h"

namespace lf {

namespace {

CameraStateConfig State(CameraState type, glm::vec3 pos, glm::vec3 rot, float seconds, float delay = 0.f) {
    CameraStateConfig c;
    c.stateType = type;
    c.posOffset = pos;
    c.rotateOffset = rot;
    c.posOffsetSpeed = seconds;
    c.rotateOffsetSpeed = seconds;
    c.posCurve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    c.rotateCurve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    c.delay = delay;
    return c;
}

}  // namespace

CameraController* CameraRig::Build(Scene& scene) {
    GameObject* rig = scene.CreateObject("CameraRig");
    GameObject* rotateRoot = rig->CreateChild("RotateRoot");
    GameObject* toTarget = rotateRoot->CreateChild("RotateToTargetRoot");
    toTarget->GetTransform().SetLocalEulerAngles({0.f, CameraController::RestYaw, 0.f});
    GameObject* fake = rotateRoot->CreateChild("FakeRotate");
    GameObject* cameraObject = toTarget->CreateChild("MainCamera");
    // Local -z of the look root is the side away from the enemy; local x runs along the road.
    cameraObject->GetTransform().SetLocalPosition({Along, Height, -Distance});
    cameraObject->GetTransform().SetLocalEulerAngles({Pitch, 0.f, 0.f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = FieldOfView;
    camera->FarClip = 220.f;

    auto* controller = rig->AddComponent<CameraController>();
    controller->rotateRoot = &rotateRoot->GetTransform();
    controller->rotateToTargetRoot = &toTarget->GetTransform();
    controller->fakeRotate = &fake->GetTransform();
    controller->mainCamera = camera;

    // Menu: swung round to show the car from its front quarter; battle: square across the road;
    // battle end: lifted and turned to watch the car drive on.
    controller->_cameraStateConfigs = {
        State(CameraState::MenuIdle, {0.f, -0.6f, 1.5f}, {0.f, 35.f, 0.f}, 1.f),
        State(CameraState::Battle, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1.f),
        State(CameraState::BattleEnds, {0.f, 1.f, 0.f}, {0.f, 25.f, 0.f}, 1.5f, 0.3f),
    };
    controller->hitOffset = 0.6f;
    controller->hitOffsetTime = 0.15f;
    controller->hitOffsetCurve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    controller->cameraPosOffset = {0.f, 0.6f, 1.2f};
    controller->cameraRotateOffset = {0.f, 12.f, 0.f};
    controller->rotateAndPosTimer = 1.f;
    controller->slowMoDownTime = 0.6f;
    controller->slowMoUpTime = 1.2f;
    return controller;
}

}  // namespace lf
