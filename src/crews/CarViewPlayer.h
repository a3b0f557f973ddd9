#pragma once
#include <vector>

#include "crews/CarViewBase.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace lf {

class GunBase;
struct GunConfig;

// The player car: the guns it carries with their clips, the weapon change after a clip runs
// dry, the player record's health and armor, and the sparks of a road push.
class CarViewPlayer : public CarViewBase {
public:
    static constexpr float WeaponChangeSeconds = 1.f;
    static constexpr float SparksSeconds = 3.f;

    // A shot of a gun with a clip: clip size, shots left, gun.
    static inline Event<int, int, GunType> OnShotFired;

    // Set in the scene.
    Transform* gunSocket = nullptr;
    GameObject* _sparksHit = nullptr;

    Transform* GunRoot() const override;
    Transform* FakeGunRoot() const override { return fakeGun; }
    Transform* BulletStartRoot() const override;
    float ShotCd() const override;
    float ShotFlyTime() const override;
    int ClipSize() const override;
    float ReloadCd() const override;
    float ShotDelay() const override;
    // The player's own push: no thorns, no multiplier.
    float PushDamage() const override { return CurrentCarConfig.pushDamage; }
    // The player record's health; the view keeps none of its own.
    float CurrentCarHP() const override;
    float FullCarHp() const override;

    void OnCarCreated(const CarHealth& config) override;
    void CleanCarView() override;
    // Armor takes the hit first; dead only when health is gone.
    bool DamageCar(float damage) override;
    void OnCarRoadPush() override;
    void StartCurrentGunBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type,
                               bool target) override;

    // A gun booster was taken during the run.
    void OnNewGunAdded(BoosterType boosterType, int clipSize);
    // The gun strip (or the view itself) picks a gun.
    void OnGunSelected(BoosterType boosterType, GunType gunType, int clipSize);
    void OnCooldownProgress(GunType gunType, bool complete, float progress);

    bool IsChangingWeapon() const { return isChangingWeapon; }
    void SetIsChangingWeapon(bool value);
    const std::vector<GunBase*>& CurrentGuns() const { return currentGuns; }
    GunBase* FindGun(GunType type) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ChangeCarColor() override;

private:
    void AddGun(BoosterType boosterType, int clipSize);
    // The gun a booster grants, from the booster catalogue; None without one.
    static GunType GunOfBooster(BoosterType boosterType);
    const GunConfig* SelectedConfig() const;
    Routine ChangeWeaponRoutine();

    std::vector<GunBase*> currentGuns;
    Transform* fakeGun = nullptr;
    std::vector<ParticleSystem*> sparkSystems;
    bool sparksCollected = false;
    Tween sparksHide;
    RoutineHandle changeRoutine;
    bool isChangingWeapon = false;
    Subscription gunSelectedSubscription;
    Subscription newGunSubscription;
    Subscription cooldownSubscription;
};

}  // namespace lf
