#pragma once
#include <vector>

#include "crews/CarDriverBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace lf {

class Collider;
class GameObject;

// Leaps from its car onto the player car and blows up there; one that misses falls off.
class CarDriverRoofJumper : public CarDriverBase {
public:
    static constexpr float JumpDelay = 0.3f;
    static constexpr float JumpSeconds = 0.5f;
    static constexpr float ContactFrom = 0.9f;  // of the jump, when the landing test begins
    static constexpr float ContactRadius = 1.f;
    static constexpr float DetachSeconds = 0.1f;
    static constexpr float BlowForce = 10.f;
    static constexpr float BlowFxSeconds = 3.f;

    // Set in the scene.
    GameObject* spearRoot = nullptr;  // hidden on impact
    Template<GameObject> blowFxRoot;  // the explosion made on the player car
    AnimationCurve xMove;             // jump path over normalised time
    AnimationCurve yMove;

    void Jump();
    void OnCleanDriver() override;
    void DropDriverBlow(glm::vec3 blowPosition, float force) override;
    void DropDriver(DriverDropType type) override;

    bool IsJumping() const { return jumpTween.IsActive(); }
    bool HasLanded() const { return landed; }
    GameObject* JumpRoot() const { return jumpRoot; }

protected:
    void Start() override;

private:
    void OnJumpUpdate(float v);
    void Land(glm::vec3 contact);
    Routine DetachRoutine();

    std::vector<Collider*> touched;
    GameObject* jumpRoot = nullptr;
    Tween jumpTween;
    RoutineHandle detachRoutine;
    int playerMask = 0;
    bool landed = false;
};

}  // namespace lf
