#include "content/game/CameraRig.h"

#include "content/core/GameTuning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarBase.h"

namespace lf {

CameraController* CameraRig::Build(Scene& scene) {
    GameObject* rig = scene.CreateObject("CameraRig");
    GameObject* rotateRoot = rig->CreateChild("RotateRoot");
    auto* controller = rig->AddComponent<CameraController>();
    // The rig trails the running car by its speed over the follow speed; the look roots sit that
    // far ahead, on the car, so the camera turns about the car rather than a point behind it.
    GameObject* lead = rotateRoot->CreateChild("LeadRoot");
    lead->GetTransform().SetLocalPosition({0.f, 0.f, CarBase::RunSpeed / controller->followPosSpeed});
    GameObject* toTarget = lead->CreateChild("RotateToTargetRoot");
    toTarget->GetTransform().SetLocalEulerAngles({0.f, CameraController::RestYaw, 0.f});
    GameObject* fake = lead->CreateChild("FakeRotate");
    GameObject* cameraObject = toTarget->CreateChild("MainCamera");
    // Local -z of the look root is the side away from the enemy; local x runs along the road.
    cameraObject->GetTransform().SetLocalPosition({0.f, Height, -Distance});
    cameraObject->GetTransform().SetLocalEulerAngles({Pitch, 0.f, 0.f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = FieldOfView;
    camera->FarClip = 220.f;

    controller->rotateRoot = &rotateRoot->GetTransform();
    controller->rotateToTargetRoot = &toTarget->GetTransform();
    controller->fakeRotate = &fake->GetTransform();
    controller->mainCamera = camera;

    // The framings of the menu, the battle and its end, the push shake and the kill's swing
    // (motion.json). The battle's is square across the road; the menu's and the battle end's turn
    // the rig about the car (their positions undo the swing the turn gives the lead root), lower
    // it and bring it about 4 closer; so does the kill's swing.
    const MotionTuning& motion = GameTuning::Get().motion;
    controller->_cameraStateConfigs = motion.cameraStates;
    const CameraTuning& c = motion.camera;
    controller->hitOffset = c.hitOffset;
    controller->hitOffsetTime = c.hitOffsetTime;
    controller->hitOffsetCurve = c.hitOffsetCurve;
    controller->cameraPosOffset = c.cameraPosOffset;
    controller->cameraRotateOffset = c.cameraRotateOffset;
    controller->rotateAndPosTimer = c.rotateAndPosTimer;
    controller->slowMoDownTime = c.slowMoDownTime;
    controller->slowMoUpTime = c.slowMoUpTime;
    return controller;
}

}  // namespace lf
