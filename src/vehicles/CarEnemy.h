#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "vehicles/CarBase.h"
#include "vehicles/HitFxPool.h"

namespace lf {

class CarViewBase;
class ParticleSystem;

// One enemy car encounter: waits beside the road, drives in, rams the player car sideways at
// random intervals, takes the player's hits on its parts and crew, and is wrecked when its
// health is gone or its driver is dead.
class CarEnemy : public CarBase {
public:
    static constexpr float WaitX = -9.f;
    static constexpr float WaitZ = 13.f;
    static constexpr float ArriveSeconds = 2.f;
    static constexpr float PushSeconds = 2.f;
    static constexpr float PushReach = 5.f;
    static constexpr float ActionCameraShift = 1.8f;
    static constexpr float RocketRoll = 20.f;

    // Set on the template.
    Template<ParticleSystem> _hitFxLink;
    // Hit effects made when the encounter starts (as many as a fight keeps playing at once).
    size_t hitFxPrewarm = 0;

    float pushCdTimer = 0.f;
    bool ZeroPoint = true;
    bool HittedByRocket = false;

    CarViewBase* EnemyView() const;
    bool IsPushRoutineRunning() const { return IsRoutineRunning(pushRoutine); }
    // Swerving towards the player car right now.
    bool IsPushing() const { return pushing; }
    float CurrentPushCycle() const { return pushCycle; }

    void CreateCarView(const Template<VehicleView>& carViewLink, const CarHealth& config) override;
    void CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config) override;
    void OnJumperCD() override;
    void CleanCars() override;
    void OnLevelStarted(float delay, bool firstCar) override;
    void CheckCarHp() override;
    void OnEnemyCarDestroyed() override;
    void CheckDriver(glm::vec3 pos, GunType gType, ShootListener* driverListener) override;
    void CheckPart(glm::vec3 pos, GunType gType, ShootListener* listener) override;
    void EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* listener, GunType gunType,
                     bool target) override;

    static float HitDamage(GunType type);
    // The floating damage number of a hit on this car's parts or crew.
    static void SpawnDamageText(glm::vec3 pos, float damage);

protected:
    void Update() override;

private:
    void PlaceWaiting();
    void Arrive(std::function<void()> onComplete, std::function<void()> onStart, float delay);
    void ArriveBack();
    void StartPushRoutine();
    Routine PushRoutine();
    void Push(float duration, float reach);
    bool TouchesPlayer() const;
    void PlayHitFx(glm::vec3 pos);
    void StartRocketShake();

    RoutineHandle pushRoutine;
    Tween swerve;
    Tween rocketShake;
    bool pushing = false;
    bool contactMade = false;
    float pushCycle = 0.f;
    HitFxPool hitFx;
};

}  // namespace lf
