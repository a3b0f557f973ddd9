#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "vehicles/CarBase.h"
#include "vehicles/HitFxPool.h"

namespace lf {

class CarViewBase;
class ParticleSystem;
class Transform;

// A group of enemy bikes fought as one encounter: they ride up from behind into set places
// around the player car, never push, and are wrecked one by one; the encounter ends with the
// last bike.
class CarEnemyBike : public CarBase {
public:
    static constexpr float WaitZ = -13.f;
    static constexpr float ArriveSeconds = 3.f;

    // Set on the template.
    Template<ParticleSystem> _hitFxLink;
    // Hit effects made when the encounter starts (as many as a fight keeps playing at once).
    size_t hitFxPrewarm = 0;
    // Where each bike rides, in view order; bikes past the end of the list take its last entry.
    std::vector<glm::vec3> bikesLocalOffset;

    CarViewBase* BikeView(size_t i) const;
    size_t BikeCount() const { return CurrentCarView.size(); }
    glm::vec3 OffsetFor(size_t i) const;
    // Effects playing and waiting in the pool.
    size_t BusyFxCount() const { return hitFx.BusyCount(); }
    size_t IdleFxCount() const { return hitFx.IdleCount(); }

    void CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config) override;
    void CleanCars() override;
    void OnLevelStarted(float delay, bool firstCar) override;
    void CheckCarHp() override;
    void CheckDriver(glm::vec3 pos, GunType gType, ShootListener* driverListener) override;
    void CheckPart(glm::vec3 pos, GunType gType, ShootListener* listener) override;
    void EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* listener, GunType gunType,
                     bool target) override;

protected:
    void Update() override;

private:
    void Arrive(std::function<void()> onComplete, std::function<void()> onStart, float delay);
    void WreckBike(CarViewBase& view, DriverDropType dropType);
    Transform* FxParentFor(ShootListener* listener);
    void PlayHitFx(glm::vec3 pos, ShootListener* listener);

    Tween arrival;
    HitFxPool hitFx;
};

}  // namespace lf
