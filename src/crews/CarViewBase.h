#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "crews/CarCharSlot.h"
#include "crews/CarParts.h"
#include "crews/SupDropConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "vehicles/CarHealth.h"
#include "vehicles/VehicleView.h"

namespace lf {

class BoxCollider;
class CarDriverBase;
class EnemyCarGunBase;
class Component;
class FakeDrop;
class GameObject;
class GunBase;
class MeshRenderer;
class Material;
class ParticleSystem;
class ShootListener;
class Transform;

// The visible, hittable body of one vehicle. It owns what is mounted on it: the detachable parts,
// the crew spawned into its character slots, their gun mounts and the turrets, the supply drops,
// the thorns and the damage smoke. Every enemy's damage is scaled here by the difficulty.
class CarViewBase : public VehicleView {
public:
    // After every damage application while not destroyed: is bot, whole-car health fraction.
    static inline Event<bool, float> OnCarDamaged;
    // The supply drop kind the last created view got (None when none); shared for the whole run.
    static inline SupDropType PreviousSupDropType = SupDropType::None;

    // Set in the scene.
    ParticleSystem* smoke = nullptr;
    ParticleSystem* sparks = nullptr;
    std::vector<GameObject*> allThorns;
    BoxCollider* carCollider = nullptr;
    std::vector<CarParts> currentParts;
    std::vector<MeshRenderer*> changeCarMatsHere;
    Transform* partsRoot = nullptr;
    std::vector<Transform*> disableOnBlow;
    std::vector<EnemyCarGunBase*> carGuns;
    std::vector<SupDropConfig> _supDropConfigs;
    FakeDrop* carCaseRoot = nullptr;
    // Switched off when the car is blown apart; any component (the pose driver of the car).
    Component* carAnimator = nullptr;
    std::vector<CarCharSlot> charSlots;

    // Runtime.
    CarHealth CurrentCarConfig;
    float DamageMp = 1.f;
    bool IsThornsOn = false;
    bool IsDestoyed = false;

    // Guns and shots (the player's view overrides them with its selected gun).
    virtual Transform* GunRoot() const { return nullptr; }
    virtual Transform* FakeGunRoot() const { return nullptr; }
    virtual Transform* BulletStartRoot() const { return nullptr; }
    virtual GunBase* CurrentSelectedGun() const { return currentSelectedGun; }
    virtual float GunDamage() const { return CurrentCarConfig.gunDamage * DamageMp; }
    // A new draw in [gunShootCdMin, gunShootCdMax] on every read.
    virtual float ShotCd() const;
    virtual float ShotFlyTime() const { return 0.2f; }
    virtual int ClipSize() const { return 0; }
    virtual float ReloadCd() const { return 0.f; }
    virtual CarType CurrentCarType() const { return CurrentCarConfig.type; }
    virtual float ShotDelay() const { return 0.f; }
    virtual float PushDamage() const;
    virtual float PushCdMin() const { return CurrentCarConfig.pushMinCd; }
    virtual float PushCdMax() const { return CurrentCarConfig.pushMaxCd; }

    // Health: the enemy's own, the player record's for the player.
    float CurrentCarHP() const override { return currentHp; }
    // Clamped to [0, FullCarHp].
    virtual void SetCurrentCarHP(float value);
    float FullCarHp() const override { return static_cast<float>(CurrentCarConfig.maxHp); }
    bool IsCarDestroyed() const override { return IsDestoyed; }

    void OnCarCreated(const CarHealth& config) override;
    void UpdateCharAnimations() override;
    void CleanCarView() override;
    // True when the view's health is now <= 0.
    virtual bool DamageCar(float damage);
    // The player car was pushed along the road.
    virtual void OnCarRoadPush() {}
    // Fires the selected gun (player only).
    virtual void StartCurrentGunBullet(glm::vec3 /*toPos*/, ShootListener* /*hittedListener*/,
                                       ShootHitType /*type*/, bool /*target*/) {}
    // Gun mounts and turrets go (the enemy's crew starts with StartCharBehaviours).
    virtual void StartBehaviour();
    virtual void StopBehaviour();
    // True when a driver (car or bike driver) of this view is dead.
    virtual bool IsDriverDead() const;

    BoxCollider* CarCollider() const { return carCollider; }
    const std::vector<CarParts>& CurrentParts() const { return currentParts; }
    Component* CarAnimator() const { return carAnimator; }
    const std::vector<MeshRenderer*>& ChangeCarMatsHere() const { return changeCarMatsHere; }
    const std::vector<CarDriverBase*>& GeneratedChars() const { return _generatedChars; }

    // Repaints (the garage changed the colour).
    void UpdateColor() { ChangeCarColor(); }
    // The first undropped roof jumper, in slot order, jumps; at most one per call.
    void CheckForRoofJumper();
    bool IsThisCarCharacter(const CarDriverBase* driver) const;
    // An effect under partsRoot at a world position (the roof jumper's landing).
    GameObject* CreateBlowFx(const Template<GameObject>& flowLink, glm::vec3 position);
    void DropCharacters(DriverDropType type);
    void StartCharBehaviours();
    // Crew without helmets at 0 health fall off.
    void CheckCarChars();
    // Irreversible: afterwards OnCarDamaged is no longer raised.
    void DestroyCar() { IsDestoyed = true; }
    // Blows the car apart: the player loses every loose part, an enemy 40-70 % of them.
    void DropAllParts(bool isDriverKilled, bool isPlayer);

    // Whether the part has been shot off or handed to the body already.
    static bool IsPartDropped(const CarParts& part);

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetCurrentSelectedGun(GunBase* gun) { currentSelectedGun = gun; }
    // Swaps every material named like template for paint on the paint renderers.
    void ReplacePaint(const std::shared_ptr<Material>& templateMat, const std::shared_ptr<Material>& paint);
    virtual void ChangeCarColor() {}
    virtual void OnPlayedDead();
    // Smoke greys out as health falls; sparks below a quarter.
    void UpdateDamageEffects();
    // Health fraction of the whole car for the health bars.
    float HpProgress(bool isBot) const;
    void RaiseCarDamaged(bool isBot) const;

    std::vector<CarDriverBase*> _generatedChars;
    float currentHp = 0.f;

private:
    void SpawnCharacters(const CarHealth& config);
    void ConnectParts(const CarHealth& config);
    void ChooseSupplyDrops();
    void ChooseThorns();
    void CarDestroyed(bool isPlayer);
    void DriverKilled();
    void HideOnBlow();

    GunBase* currentSelectedGun = nullptr;
    Subscription playerDeadSubscription;
};

}  // namespace lf
