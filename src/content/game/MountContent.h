#pragma once
#include <vector>

#include "content/models/CarModels.h"
#include "content/models/GunMountModels.h"
#include "platform/core/Template.h"

namespace lf {

class BulletBase;
class CarViewBase;
class CharacterSocketBase;
class CharacterSocketBaseGun;
class EnemyCarGunTurret;
class FakeDrop;
class GameObject;
class ShootCarPartListener;
class Transform;

// What car views carry besides plain parts: gas cans and cash boxes that blow up and pay, the
// gunners' mounts and the unmanned turrets, wired from their models.
class MountContent {
public:
    // Share of the car's full health a gas can takes: all of an ordinary car's, a part of a boss's.
    static constexpr float GasCanDamage = 1.f;
    static constexpr float BossGasCanDamage = 0.3f;
    static constexpr float BlastSeconds = 1.2f;

    struct SupplyPiece {
        ShootCarPartListener* listener = nullptr;
        FakeDrop* drop = nullptr;
    };
    // A gas can or a cash box wired from its model: the car kinds, or (onBase) the base kinds,
    // whose cans set each other off and whose pieces fly with the base setting.
    static SupplyPiece MakeSupplyDrop(const SupplyMountModel& s, int layer, bool onBase, float gasCanDamage);
    // A gas can or a cash box as a supply drop of the view, entered as one of its parts too.
    static void AddSupplyDrop(CarViewBase* view, const SupplyMountModel& s, int layer, bool forced,
                              float gasCanDamage);
    // A gunner's mount around a model's swivel, aiming with its pivot and firing from its muzzles.
    static CharacterSocketBase* AddGunnerMount(Transform* swivel, Transform* aim,
                                               const std::vector<Transform*>& muzzles);
    // The mount of an ordinary car: the gun anchor, a pivot beside it and one flash at its muzzle.
    static CharacterSocketBase* AddCarGunMount(Transform* mount, Transform* bulletStart);
    // A base gunner's mount round the model's swivel.
    static CharacterSocketBaseGun* AddBaseGunMount(const GunMountModel& m);
    // An unmanned turret; its piece (one of the view's parts) silences it when shot off.
    static EnemyCarGunTurret* AddTurret(CarViewBase* view, const GunMountModel& m, int layer);

    // Each muzzle's flash (its first child) goes out a blink after the muzzle is shown.
    static void BlinkMuzzles(const std::vector<Transform*>& muzzles);
    static Template<BulletBase> MountBullet();
    static Template<BulletBase> BossBullet();
    // A detachable piece: a collider on the car's layer and a kinematic body the drop wakes.
    template <class D>
    static D* MakePiece(GameObject* go, DropType side, int layer);
};

}  // namespace lf
