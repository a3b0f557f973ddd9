/*
 * Builds enemy guns, gunners and a boss, and measures when they fire. The helpers build on one
 * another: an enemy view carries the gun tuning, a mount hangs below it with muzzles and a bullet
 * template, and a gunner or turret then binds the mount to the view. Timing is read by stepping
 * frames and watching the shot counters. The player car is made first and set aside at x = 5, so
 * there is something to aim at.
 */
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "crews/CarDriverBigBoss.h"
#include "crews/CarViewEnemy.h"
#include "crews/CharacterSocketGun.h"
#include "crews/EnemyCarGunTurret.h"
#include "weapons/BulletBase.h"

namespace lf {

inline Template<BulletBase> Bullet() {
    return Template<BulletBase>("Bullet", [](GameObject* g) { return g->AddComponent<BulletBase>(); });
}

// Muzzles lie in a row along the gun's forward axis, at z 1.0, 1.1, 1.2 and so on, so no two share
// a position. The transforms belong to child objects of the gun, and the pointers are valid only
// while it lives.
inline std::vector<Transform*> Muzzles(GameObject* gun, int count) {
    std::vector<Transform*> list;
    for (int i = 0; i < count; ++i) {
        GameObject* m = gun->CreateChild("Muzzle" + std::to_string(i));
        m->GetTransform().SetLocalPosition({0.f, 0.f, 1.f + 0.1f * static_cast<float>(i)});
        list.push_back(&m->GetTransform());
    }
    return list;
}

// Enemy guns built as the models build them, firing at the crew fixture's player car.
class MountFixture : public DriverFixture {
protected:
    // An enemy car view beside the player's lane with the car's gun tuning (not created through
    // OnCarCreated: the mounts read only these).
    CarViewEnemy* EnemyView(float gunDamage, float cdMin, float cdMax, float damageMp = 1.f) {
        MakePlayerCar()->GetTransform().SetPosition({5.f, 0.f, 0.f});
        GameObject* root = scene->CreateObject("EnemyView");
        auto* view = root->AddComponent<CarViewEnemy>();
        view->CurrentCarConfig.gunDamage = gunDamage;
        view->CurrentCarConfig.gunShootCdMin = cdMin;
        view->CurrentCarConfig.gunShootCdMax = cdMax;
        view->DamageMp = damageMp;
        return view;
    }
    // A mount as the models build it: a piece with the visible gun and, beside it, the pivot.
    template <class M>
    M* Mount(CarViewEnemy* view, int muzzles) {
        GameObject* piece = view->GetGameObject()->CreateChild("MountPiece");
        GameObject* swivel = piece->CreateChild("Gun");
        swivel->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
        GameObject* aim = piece->CreateChild("Aim");
        // The pivot has the same 90 degree turn as the visible gun, so both start out facing the
        // same way.
        aim->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
        auto* mount = swivel->AddComponent<M>();
        mount->fire.fakeGun = &aim->GetTransform();
        mount->fire.muzzles.shootPoses = Muzzles(swivel, muzzles);
        mount->fire._bulletLink = Bullet();
        return mount;
    }
    CharacterSocketGun* GunnerMount(CarViewEnemy* view, int muzzles, CarDriverBase** gunnerOut = nullptr) {
        auto* socket = Mount<CharacterSocketGun>(view, muzzles);
        auto* gunner = MakeCharacter(AnimationType::Gunner, 30.f, view->GetGameObject());
        // The gunner is given the socket before the socket is told about the gunner, so the link
        // already stands when OnCarCreated runs.
        gunner->CurrentSocket = socket;
        socket->OnCarCreated(view, gunner);
        if (gunnerOut) *gunnerOut = gunner;
        return socket;
    }
    EnemyCarGunTurret* Turret(CarViewEnemy* view, int muzzles) {
        auto* turret = Mount<EnemyCarGunTurret>(view, muzzles);
        turret->OnCarCreated(view);
        return turret;
    }
    // Frames stepped until the fire pattern's shot count grows, or -1 within `limit` frames.
    int FramesToShot(const GunMountFire& fire, int limit = 600) {
        // Counting from the present total lets a test call this repeatedly, each time getting the
        // wait for the next shot. A shot in the very first step gives 1.
        const int before = fire.ShotsFired();
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (fire.ShotsFired() > before) return f;
        }
        return -1;
    }
    CarDriverBigBoss* MakeBoss(float configuredCd, float health = 200.f) {
        MakePlayerCar()->GetTransform().SetPosition({5.f, 0.f, 0.f});
        GameObject* slot = scene->CreateObject("Slot_BigBoss");
        GameObject* root = scene->CreateObject("Boss", slot);
        // The boss stays inactive until its muzzles and bullet are set, so it is not switched on
        // half built. Its config follows after activation.
        root->SetActive(false);
        auto* boss = root->AddComponent<CarDriverBigBoss>();
        GameObject* gun = root->CreateChild("BossGun");
        boss->muzzles.shootPoses = Muzzles(gun, 4);
        boss->_bulletLink = Bullet();
        root->SetActive(true);
        CarDriverConfig cfg;
        cfg.driverType = AnimationType::BigBoss;
        cfg.fullHealth = cfg.currentHealth = health;
        cfg.shootCd = configuredCd;
        cfg.shootDamage = 2.f;
        boss->SetDriverConfig(cfg);
        return boss;
    }
    // Frame numbers (from now) of the next `count` shots.
    std::vector<int> ShotFrames(CarDriverBigBoss* boss, int count, int limit = 2000) {
        std::vector<int> frames;
        int seen = boss->ShotsFired();
        for (int f = 1; f <= limit && static_cast<int>(frames.size()) < count; ++f) {
            Step();
            // Several shots in one frame each add that frame's number, so the list can repeat a
            // number and end up longer than count. It is shorter when the limit runs out first.
            for (; seen < boss->ShotsFired(); ++seen) frames.push_back(f);
        }
        return frames;
    }
};

}  // namespace lf
