/*
 * Moves the camera rig on separate transforms so that its motions add up. UpdateFollowCamera moves
 * this object after the car and turns rotateToTargetRoot, while SetCameraState, HitPlayerCar and
 * SlowMoCamera tween rotateRoot. Those three kill rotateRoot's running tweens before starting
 * their own, so the latest call wins. The time-scale tweens of the slow motion are tied to this
 * object instead, so a new framing or a hit does not cut them off.
 */
#include "vehicles/CameraController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/LevelManager.h"
#include "feedback/AccessibilitySettings.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenService.h"
#include "ui/ActionCameraController.h"
#include "vehicles/CursorManager.h"

namespace lf {

namespace {

// Serves as the setter of both time tweens, keeping the music's pitch in step with the time scale.
void SetTimeAndPitch(float scale) {
    Time::SetTimeScale(scale);
    if (SoundManager* sound = SoundManager::Instance()) sound->PitchSlowMoMusic(scale);
}

void ChangeSpawnAhead(bool inGame) {
    if (LevelManager* levels = LevelManager::Instance()) levels->ChangeSpawnAhead(inGame);
}

void EnableCursor(bool enable) {
    if (CursorManager* cursor = CursorManager::Instance()) cursor->EnableCursor(enable);
}

// A curve left empty in the scene keeps the default ease instead of pinning the tween at 0.
Tween Eased(Tween t, const AnimationCurve& curve) {
    return curve.KeyCount() ? t.SetEase(curve) : t;
}

}  // namespace

void CameraController::Start() {
    ActionCameraEnabled = ActionCameraController::IsActionCamerOn();
}

// The Ref is to the game object, so it is resolved on every call and the result should not be kept
// across frames.
Transform* CameraController::FollowTarget() const {
    GameObject* go = followTarget.Get();
    return go ? &go->GetTransform() : nullptr;
}

void CameraController::SetFollowTarget(Transform* target) {
    followTarget = target ? target->GetGameObject() : nullptr;
}

void CameraController::UpdateActionCamera() {
    ActionCameraEnabled = ActionCameraController::IsActionCamerOn();
}

const CameraStateConfig* CameraController::FindConfig(CameraState type) const {
    for (const CameraStateConfig& c : _cameraStateConfigs)
        if (c.stateType == type) return &c;
    return nullptr;
}

void CameraController::SetCameraState(CameraState type, bool force) {
    // Recorded before the lookup, so State() reports the request even when it has no config and
    // nothing else happens.
    state = type;
    const CameraStateConfig* config = FindConfig(type);
    if (!config) return;
    if (rotateRoot) {
        GameObject* root = rotateRoot->GetGameObject();
        TweenService& tweens = TweenService::Get();
        tweens.KillTweensOf(root);
        if (force) {
            rotateRoot->SetLocalPosition(config->posOffset);
            rotateRoot->SetLocalEulerAngles(config->rotateOffset);
        } else {
            // The two speed fields are passed as durations, so a larger value makes a slower move.
            Eased(tweens.LocalMove(root, config->posOffset, config->posOffsetSpeed), config->posCurve)
                .SetDelay(config->delay);
            Eased(tweens.LocalRotate(root, config->rotateOffset, config->rotateOffsetSpeed),
                  config->rotateCurve)
                .SetDelay(config->delay);
        }
    }
    switch (type) {
        case CameraState::MenuIdle:
            ChangeSpawnAhead(false);
            break;
        case CameraState::BattleEnds:
            ChangeSpawnAhead(false);
            EnableCursor(false);
            break;
        case CameraState::Battle:
            // A forced state is in place already, so battle begins at once. Otherwise it waits for
            // the longer of the two durations: 1 and 1.5 give 1.5. Changing state again in the
            // meantime kills the delayed call with rotateRoot's other tweens.
            if (force || !rotateRoot) {
                OnBattleViewReached();
            } else {
                // Tied to the rotate root: a shake before the battle view is reached drops it.
                TweenService::Get()
                    .DelayedCall(std::max(config->posOffsetSpeed, config->rotateOffsetSpeed),
                                 [this] { OnBattleViewReached(); })
                    .SetTarget(rotateRoot->GetGameObject());
            }
            break;
        default:
            break;
    }
}

void CameraController::OnBattleViewReached() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    // With the boosters car the cursor is not enabled here; a missing level config counts as an
    // ordinary car.
    if (!config || config->CurrentCarType != CarType::BoostersCar) EnableCursor(true);
    ChangeSpawnAhead(true);
}

void CameraController::UpdateFollowCamera(const Transform& follower, float runnerSpeedEvaluate) {
    if (!IsCameraFollow) return;
    const float dt = Time::DeltaTime();
    Transform& rig = GetTransform();
    // The share of the remaining gap closed this frame: followMp 1, dt 0.02, speed 5 and runner
    // factor 1 give 0.1. The clamp stops a long frame from overshooting the car.
    const float posT = Mathf::Clamp01(followMp * dt * followPosSpeed * runnerSpeedEvaluate);
    rig.SetPosition(glm::mix(rig.Position(), follower.Position(), posT));
    // followMp is left out, so the rig keeps turning with the car while StopFollowRoutine fades
    // the position.
    rig.SetRotation(glm::slerp(rig.Rotation(), follower.Rotation(), Mathf::Clamp01(dt * followRotateSpeed)));

    if (!rotateToTargetRoot) return;
    // The resting aim, kept when there is no target, the action camera is off or fakeRotate is not
    // set.
    glm::quat aim = QuatFromEuler({0.f, RestYaw, 0.f});
    Transform* target = FollowTarget();
    if (target && ActionCameraEnabled && fakeRotate) {
        // fakeRotate snaps to the target and its local rotation is then eased into below. This
        // works because both transforms share a parent, so their local rotations mean the same.
        fakeRotate->LookAt(target->Position());
        aim = fakeRotate->LocalRotation();
    }
    rotateToTargetRoot->SetLocalRotation(
        glm::slerp(rotateToTargetRoot->LocalRotation(), aim, Mathf::Clamp01(dt)));
}

void CameraController::SetCameraFollow(bool follow) {
    if (follow) {
        // Ends a fade that may be under way, which would otherwise go on lowering followMp and
        // switch following off.
        StopRoutine(stopFollow);
        IsCameraFollow = true;
        followMp = 1.f;
        return;
    }
    followTarget.Reset();
    // An earlier fade is stopped first, so that two routines never write followMp together.
    StopRoutine(stopFollow);
    stopFollow = StartRoutine(StopFollowRoutine());
}

Routine CameraController::StopFollowRoutine() {
    float f = 0.f;
    while (f < StopFollowSeconds) {
        // Falls in a straight line: 0.35 of the 0.7 seconds gives 0.5.
        followMp = Mathf::Clamp01(1.f - f / StopFollowSeconds);
        co_await NextFrame();
        f += Time::DeltaTime();
    }
    // The loop's last value can still be above zero, so the end is set outright.
    followMp = 0.f;
    IsCameraFollow = false;
}

void CameraController::HitPlayerCar(bool counter) {
    if (!rotateRoot) return;
    GameObject* root = rotateRoot->GetGameObject();
    TweenService& tweens = TweenService::Get();
    tweens.KillTweensOf(root);
    // The shake moves x alone and starts from where the root is now. Two yoyo loops go out and
    // back, so it lasts twice hitOffsetTime. From x 1 with offset 2 and shake scale 0.5 it reaches
    // 2, or 0 for a counter hit.
    const float x = rotateRoot->LocalPosition().x;
    const float offset = hitOffset * AccessibilitySettings::ShakeScale();
    Eased(tweens.LocalMoveX(root, counter ? x - offset : x + offset, hitOffsetTime), hitOffsetCurve)
        .SetLoops(2, LoopType::Yoyo);
}

void CameraController::SlowMoCamera() {
    TweenService& tweens = TweenService::Get();
    if (rotateRoot) {
        GameObject* root = rotateRoot->GetGameObject();
        // The pose is kept so that the completion callbacks can put it back exactly after the
        // swing out and back.
        const glm::quat rot = rotateRoot->LocalRotation();
        const glm::vec3 pos = rotateRoot->LocalPosition();
        tweens.KillTweensOf(root);
        Transform* r = rotateRoot;
        // Reduced shake swings the same way, a part of the distance.
        const float swing = AccessibilitySettings::ShakeScale();
        const glm::vec3 swingRotation =
            swing >= 1.f ? cameraRotateOffset : EulerFromQuat(glm::slerp(rot, QuatFromEuler(cameraRotateOffset), swing));
        // Below full scale the swing covers part of the way from the current pose: from x 0 to an
        // offset of 4, a scale of 0.25 stops at 1. At full scale the configured offsets are used
        // unchanged.
        const glm::vec3 swingPosition = swing >= 1.f ? cameraPosOffset : pos + (cameraPosOffset - pos) * swing;
        Eased(tweens.LocalRotate(root, swingRotation, rotateAndPosTimer), rotateCurve)
            .SetLoops(2, LoopType::Yoyo)
            .SetUpdate(true)
            .OnComplete([r, rot] { r->SetLocalRotation(rot); });
        Eased(tweens.LocalMove(root, swingPosition, rotateAndPosTimer), posCurve)
            .SetLoops(2, LoopType::Yoyo)
            .SetUpdate(true)
            .OnComplete([r, pos] { r->SetLocalPosition(pos); });
    }

    // Both phases of an earlier slow motion are ended, or two tweens would set the time scale at
    // once. The new one starts from the current scale, so there is no jump. SetUpdate(true) runs
    // it on unscaled time, so slowing the game does not stretch it.
    slowDown.Kill();
    slowUp.Kill();
    slowDown =
        Eased(tweens.Value(Time::TimeScale(), AccessibilitySettings::SlowTimeScale(SlowTimeScale), slowMoDownTime,
                           SetTimeAndPitch),
              slowMoDownCurve)
            .SetUpdate(true)
            .SetTarget(GetGameObject())
            .OnComplete([this] {
                // Created on completion, not up front, so that it starts from the scale the
                // slowdown actually reached.
                slowUp =
                    Eased(TweenService::Get().Value(Time::TimeScale(), 1.f, slowMoUpTime, SetTimeAndPitch),
                          slowMoUpCurve)
                        .SetUpdate(true)
                        .SetTarget(GetGameObject())
                        .OnComplete([] { SetTimeAndPitch(1.f); });
            });
}

void CameraController::ResetCameraPosition() {
    GetTransform().SetPosition(glm::vec3(0.f));
}

void CameraController::OnGarageOpened(bool opened) {
    if (mainCamera) mainCamera->SetEnabled(!opened);
}

bool CameraController::IsVisibleToCamera(const Transform* target) const {
    if (!target) return false;
    return IsVisibleToCamera(target->Position());
}

bool CameraController::IsVisibleToCamera(glm::vec3 worldPos) const {
    // Without a camera set in the scene the platform's main camera is used; with neither, nothing
    // counts as visible.
    const Camera* cam = mainCamera ? mainCamera : Camera::Main();
    if (!cam) return false;
    const glm::vec3 v = cam->WorldToViewportPoint(worldPos);
    // Viewport x and y run from 0 to 1 across the screen, edges included. The z test drops points
    // behind the camera, which can still project inside that range: (0.5, 0.5, -3) is not visible.
    return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f && v.z >= 0.f;
}

}  // namespace lf
