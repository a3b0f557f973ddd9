#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "vehicles/CameraStateConfig.h"

namespace lf {

class Camera;
class GameObject;
class Transform;

// The game camera rig: trails the player car, moves between the menu, battle and battle-end
// framings, turns to the enemy with the action camera, shakes on pushes and runs the slow motion
// of a kill.
//
// Rig: this object (trails the car) > rotateRoot (state framing, shake, slow-motion swing)
// > rotateToTargetRoot (looks at the enemy, or rests at yaw -90) > mainCamera. fakeRotate sits
// beside rotateToTargetRoot under rotateRoot; its look-at rotation is the action camera's aim.
class CameraController : public ManagerSingleton<CameraController> {
public:
    static constexpr float StopFollowSeconds = 0.7f;
    static constexpr float RestYaw = -90.f;
    static constexpr float SlowTimeScale = 0.5f;

    // Set in the scene.
    Transform* rotateRoot = nullptr;
    Transform* rotateToTargetRoot = nullptr;
    Transform* fakeRotate = nullptr;
    Camera* mainCamera = nullptr;
    float followPosSpeed = 5.f;
    float followRotateSpeed = 5.f;
    // Seconds before the next enemy drives in, without and with slow motion.
    static constexpr float DefaultNextCarDelay = 1.f;
    static constexpr float DefaultNextCarDelaySlowMo = 2.f;
    float nextCarDelaySlowMo = DefaultNextCarDelaySlowMo;
    float nextCarDelay = DefaultNextCarDelay;
    float slowMoDownTime = 2.f;
    AnimationCurve slowMoDownCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float slowMoUpTime = 2.f;
    AnimationCurve slowMoUpCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float rotateAndPosTimer = 1.f;
    glm::vec3 cameraPosOffset{0.f};
    AnimationCurve posCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    glm::vec3 cameraRotateOffset{0.f};
    AnimationCurve rotateCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    std::vector<CameraStateConfig> _cameraStateConfigs;
    float hitOffset = 2.f;
    float hitOffsetTime = 1.f;
    AnimationCurve hitOffsetCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

    // Runtime.
    bool IsCameraFollow = false;
    bool ActionCameraEnabled = false;

    // The current enemy's view while it fights (null when it is gone).
    Transform* FollowTarget() const;
    void SetFollowTarget(Transform* target);

    Camera* MainCamera() const { return mainCamera; }
    // The state last asked for (None before the first).
    CameraState State() const { return state; }
    float FollowMp() const { return followMp; }
    bool IsStopFollowRunning() const { return IsRoutineRunning(stopFollow); }
    // A kill's slow motion is slowing time down or bringing it back.
    bool IsSlowMoRunning() const { return slowDown.IsActive() || slowUp.IsActive(); }

    void SetCameraState(CameraState type) { SetCameraState(type, false); }
    void ClearFollowTarget() { followTarget.Reset(); }
    void ResetCameraPosition();
    void SlowMoCamera();

    void SetCameraState(CameraState type, bool force);
    void UpdateActionCamera();
    void UpdateFollowCamera(const Transform& follower, float runnerSpeedEvaluate);
    void SetCameraFollow(bool follow);
    void HitPlayerCar(bool counter);
    void OnGarageOpened(bool opened);
    bool IsVisibleToCamera(const Transform* target) const;
    bool IsVisibleToCamera(glm::vec3 worldPos) const;

protected:
    void Start() override;

private:
    const CameraStateConfig* FindConfig(CameraState type) const;
    void OnBattleViewReached();
    Routine StopFollowRoutine();

    CameraState state = CameraState::None;
    float followMp = 1.f;
    Ref<GameObject> followTarget;
    RoutineHandle stopFollow;
    Tween slowDown;
    Tween slowUp;
};

}  // namespace lf
