#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"

namespace lf {

class LaneRunner;
class ShootListener;
class VehicleView;
struct CarHealth;

// The controller of one vehicle entry on the road (player car, enemy car, bike group, booster
// car): its lane runner, its views and its speeds. Speed and time-scale changes are tweens in
// unscaled time, so slow motion doesn't stretch them.
class CarBase : public BaseBehaviour {
public:
    static constexpr float RunSpeed = 20.f;
    static constexpr float BaseSpeed = 2.f;
    static constexpr float ShopSpeed = 0.f;
    static constexpr float BaseTimeScale = 0.7f;
    static constexpr float BaseSlowdownSeconds = 1.f;

    // Set by the template; looked up (or added) on Awake when left empty.
    LaneRunner* laneRunner = nullptr;
    std::vector<VehicleView*> CurrentCarView;
    bool IsCarActive = false;
    bool CanShoot = true;

    LaneRunner* Runner() const { return laneRunner; }
    VehicleView* MainCarView() const { return CurrentCarView.empty() ? nullptr : CurrentCarView.front(); }
    float RunnerSpeedEvaluate() const;
    // True for an empty list: a vehicle without bodies has nothing left to fight.
    bool IsAllCarsDestroyed() const;
    float GetFullHp() const;
    float GetCurrentHp() const;

    virtual void CreateCarView(const Template<VehicleView>& carViewLink, const CarHealth& config);
    virtual void CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config);
    virtual void OnJumperCD() {}
    virtual void EnableViews(bool enable);
    virtual void StartFollow();
    virtual void CleanCars();
    virtual void PlayBeforeShotSound() {}
    virtual void OnLevelStarted(float /*delay*/, bool /*firstCar*/) {}
    virtual void CheckCarHp() {}
    virtual void OnEnemyCarDestroyed() {}
    virtual void OnPlayerCarFinish() {}
    virtual void CheckDriver(glm::vec3 /*pos*/, GunType /*gType*/, ShootListener* /*driverListener*/) {}
    virtual void CheckPart(glm::vec3 /*pos*/, GunType /*gType*/, ShootListener* /*listener*/) {}
    virtual void CarPushed(float /*damage*/) {}
    virtual void CarShooted(float /*damage*/, glm::vec3 /*pos*/) {}
    virtual void MovePlayerGun(glm::vec3 /*point*/) {}
    virtual void PlayerHit(ShootHitType /*type*/, glm::vec3 /*pos*/, ShootListener* /*listener*/,
                           bool /*target*/) {}
    virtual void EnemyHitted(ShootHitType /*type*/, glm::vec3 /*pos*/, ShootListener* /*listener*/,
                             GunType /*gunType*/, bool /*target*/) {}

    // Kills every tween of this vehicle (its lane runner lives on the same object).
    void CancelTweens();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnPlayerCarStop(bool stop, float stopTime);
    virtual void OnBaseStateChanged(BaseState state);

    // Follow speed from -> to over real seconds; every step also drives the views' "AnimSpeed".
    void TweenSpeed(float from, float to, float seconds);
    void SetFollowSpeed(float speed);

private:
    void TweenTimeScale(float from, float to, float seconds, bool endAtOne);

    Subscription stopSubscription;
    Subscription baseSubscription;
    Tween speedTween;
    Tween timeScaleTween;
};

}  // namespace lf
