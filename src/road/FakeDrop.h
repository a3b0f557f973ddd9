#pragma once
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace lf {

class CarViewBase;
class Collider;
class GameObject;
class Rigidbody;
class ShootListener;
class Transform;
struct PushDrop;
struct RotateDrop;

// A piece that can be shot off a car: on DropPart it turns into loose debris, pushed and spun by
// the part-drop tables for its side. Debris that falls below the road is hidden when out of view
// and frozen when in view, so no physics keeps running on it.
class FakeDrop : public BaseBehaviour {
public:
    static constexpr float FallHeight = -10.f;

    // Set in the scene.
    DropType _dropType = DropType::None;  // None: never drops
    bool isSwitcher = false;              // shows switchTo in its place instead of flying
    GameObject* switchTo = nullptr;
    GameObject* disableOnDrop = nullptr;
    // Found on the same object on first use when left empty.
    ShootListener* listener = nullptr;
    Rigidbody* partBody = nullptr;
    Collider* partCollider = nullptr;

    // Set by the owning view.
    Ref<CarViewBase> ConnectedToCar;

    DropType GetDropType() const { return _dropType; }
    bool Droped() const { return droped; }
    ShootListener* Listener();
    Rigidbody* PartBody();
    Collider* PartCollider();

    // Cancels the piece's tweens (the spin, a pending detach).
    virtual void CleanDrop();
    // Thrown by an explosion on a base; plain pieces ignore it.
    virtual void DropPartBlowBase(glm::vec3 /*center*/) {}
    // onFinish: the whole car is being finished off; false for a single piece shot off.
    virtual void DropPart(glm::vec3 carCenter, bool onFinish);

    // True once the piece has been detached from its car (it flew off).
    bool IsDetached() const;

    // The launch pieces every drop kind shares. A body handed to physics is dynamic with gravity.
    static void HandToPhysics(Rigidbody* body);
    // Impulse dropVector * DropForce, and detaching after UnparentTime (at once when <= 0); the
    // returned tween is the pending detach, tied to the piece.
    static Tween Push(Transform& piece, Rigidbody* body, const PushDrop& push);
    // Turns the piece about rotateVector by RotateForce degrees over RotateTime, on top of what
    // physics does to it; turnedSoFar keeps the angle between steps and must outlive the tween.
    static Tween Spin(Transform& piece, const RotateDrop& rotate, float& turnedSoFar);
    // "NO PUSH CONFIG LeftPart | False" and the like.
    static void LogMissing(const char* what, DropType side, bool onFinish);

protected:
    void Start() override;
    void FixedUpdate() override;

    void SetDroped(bool value) { droped = value; }
    // Layer "CarPartsDroped", convex collider, dynamic body with gravity.
    void MakeDebris();
    // Push and spin from the tables for (side, onFinish), logging a missing one.
    void LaunchWithTables(bool onFinish);

private:
    Tween unparentTween;
    Tween rotateTween;
    float rotateTurned = 0.f;  // of the spin so far, degrees
    bool droped = false;
    bool looked = false;
};

}  // namespace lf
