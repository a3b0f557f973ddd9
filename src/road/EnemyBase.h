#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "crews/SupDropConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "road/BaseParts.h"
#include "road/EnemyBaseCharSlot.h"
#include "vehicles/CarHealth.h"
#include "vehicles/EnemyBaseTarget.h"

namespace lf {

class BoxCollider;
class CarDriverBase;
class EnemyBasePlacer;
class ParticlesPoolObject;
class ShootListener;

// A roadside fortification fought in place of an enemy car: a crew in fixed slots (some behind
// parts that shield them, some at gun mounts), destructible parts, and gas cans and cash boxes
// that may be shown. Every hit deals the gun's full damage; the health bar follows the living
// crew. The encounter ends when the whole crew is dead (1 s of real time later) or when the
// player's car reaches the exit volume.
class EnemyBase : public EnemyBaseTarget {
public:
    // The base's remaining health fraction, after every hit on its crew or its shields.
    static inline Event<float> OnBaseDamaged;

    // Set in the base template.
    std::vector<BaseParts> _currentParts;
    std::vector<EnemyBaseCharSlot> charSlots;
    std::vector<SupDropConfig> _supDropConfigs;
    Template<ParticlesPoolObject> _hitFxLink;
    // Hit effects made when the base is created, so that steady fire makes none.
    size_t hitFxPrewarm = 0;
    // Where the player's car enters and leaves the base zone: boxes across the road before the
    // base's first wall and past its last; the placer watches them.
    BoxCollider* baseEnter = nullptr;
    BoxCollider* baseExit = nullptr;

    // Runtime.
    EnemyBasePlacer* PlacerLink = nullptr;  // the placer owns the base
    CarHealth CurrentCarConfig;
    float FullHp = 0.f;
    float DamageMp = 1.f;

    // Builds the crew, gives the parts their health, starts the visibility check and shows the
    // supply drops.
    virtual void OnBaseCreated(const CarHealth& cfg);
    virtual void CheckPart(glm::vec3 pos, GunType gType, ShootListener* listener);
    virtual void CheckDriver(glm::vec3 pos, GunType gType, ShootListener* driverListener);
    // The player's shots: parts count only with the target flag set.
    virtual void EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* listener, GunType gType,
                             bool target);

    // Throws off the dead and ends the encounter once the whole crew is dead.
    void CheckBaseChars() override;
    void BaseHitted(ShootHitType type, glm::vec3 hitPos, ShootListener* listener, GunType gunType,
                    bool target) override {
        EnemyHitted(type, hitPos, listener, gunType, target);
    }
    BaseState PlacerState() const override;

    float FullBaseHP() const { return FullHp; }
    // Health of the crew still alive.
    float CurrentBaseHP() const;
    // What one hit of the gun deals to a base: the larger of its damage and blow damage.
    static float PlayerDamage(GunType gType);

    const std::vector<CarDriverBase*>& GeneratedChars() const { return _generatedChars; }
    bool IsBaseChar(const CarDriverBase* c) const;
    // The player's hits that reached the base's parts or crew.
    int HitsTaken() const { return hitsTaken; }
    // Hit effects made so far, idle or playing.
    size_t HitFxCount() const { return hitFxAll.size(); }

private:
    Routine VisibilityCheck();
    void SpawnCrew(const CarHealth& cfg);
    void ShowSupplyDrops();
    // Tells the bar the living crew's share of the full health.
    void RaiseDamaged();
    void PlayHitFx(glm::vec3 pos);
    ParticlesPoolObject* MakeHitFx();
    void ReclaimHitFx();

    std::vector<CarDriverBase*> _generatedChars;  // in the base's own slots
    std::vector<ParticlesPoolObject*> _hitFxPool;  // idle
    std::vector<ParticlesPoolObject*> hitFxBusy;
    std::vector<ParticlesPoolObject*> hitFxAll;
    RoutineHandle visibilityCheck;
    int hitsTaken = 0;
    float lastFill = 1.f;  // what the bar was last told
};

}  // namespace lf
