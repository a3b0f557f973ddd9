/*
 * Turns model parts into working car and base equipment by adding colliders, bodies, drops,
 * listeners and guns to their objects. Supply drops, turrets and plain pieces pass through
 * MakePiece, which gives the object its layer, collider and kinematic body before the drop is
 * attached. The gun mounts share SetUpFire, which hands over the aim pivot, the muzzles and the
 * bullet template and makes the muzzles blink. AddSupplyDrop and AddTurret also enter what they
 * made in the car view's lists, while the other builders leave that to the caller.
 */
#include "content/game/MountContent.h"

#include <string>

#include "content/game/ColliderKit.h"
#include "content/game/MuzzleBlink.h"
#include "content/models/EffectTemplates.h"
#include "content/models/ModelKit.h"
#include "crews/CarViewBase.h"
#include "crews/CharacterSocketBaseGun.h"
#include "crews/CharacterSocketGun.h"
#include "crews/EnemyCarGunTurret.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootGasCanListener.h"
#include "crews/ShootMoneyBoxListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "road/DropedBody.h"
#include "road/FakeDrop.h"
#include "road/FakeDropCollectorBox.h"
#include "road/FakeDropEnemyBase.h"
#include "road/FakeDropEnemyBaseCollectorBox.h"
#include "road/FakeDropEnemyBaseGasCan.h"
#include "road/FakeDropEnemyGun.h"
#include "road/FakeDropGasCan.h"
#include "weapons/ParticlesPoolObject.h"
#include "weapons/BulletBase.h"

namespace lf {

namespace {

// Planks and notes of a cash box: loose bodies that fall through the cars onto the road.
void LooseBodies(GameObject* root, std::vector<Rigidbody*>& out) {
    // Only direct children become bodies, each with a collider fitted to its own meshes. They
    // start kinematic, so they stay put until released, and are appended to out; a null root adds
    // nothing.
    if (!root) return;
    Transform& t = root->GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject* piece = t.GetChild(i)->GetGameObject();
        piece->SetLayer(LayerMask::CarPartsDroped);
        ColliderKit::FitToMeshes(piece);
        auto* body = piece->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        body->SetMass(0.3f);
        body->SetDrag(0.4f);
        piece->AddComponent<DropedBody>();
        out.push_back(body);
    }
}

void MakeBlast(GameObject* point) {
    if (!point) return;
    const ExplosionFx blast = BuildExplosion(point, "FxGasCanBlast", 1.4f);
    // It rides with the car it blows up rather than trailing behind on the road.
    for (ParticleSystem* ps : {blast.Fireball, blast.Smoke, blast.Debris, blast.Sparks})
        if (ps) ps->SimulationSpace = ParticleSystem::Space::Local;
    auto* fx = point->AddComponent<ParticlesPoolObject>();
    fx->lifeTime = MountContent::BlastSeconds;
}

void SetUpFire(GunMountFire& fire, Transform* aim, const std::vector<Transform*>& muzzles,
               Template<BulletBase> bullet) {
    fire.fakeGun = aim;
    fire.muzzles.shootPoses = muzzles;
    fire._bulletLink = std::move(bullet);
    MountContent::BlinkMuzzles(muzzles);
}

}  // namespace

// A side of None is stored as CentrePart, so a piece made here always has a side; other values are
// kept as given.
template <class D>
D* MountContent::MakePiece(GameObject* go, DropType side, int layer) {
    go->SetLayer(layer);
    ColliderKit::FitToMeshes(go);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetMass(2.f);
    auto* drop = go->AddComponent<D>();
    drop->_dropType = side == DropType::None ? DropType::CentrePart : side;
    return drop;
}

// The template body lives in this .cpp, so a piece type that other files use must be instantiated
// here; the supply drop types are instantiated by their use below.
template FakeDrop* MountContent::MakePiece<FakeDrop>(GameObject*, DropType, int);
template FakeDropEnemyGun* MountContent::MakePiece<FakeDropEnemyGun>(GameObject*, DropType, int);
template FakeDropEnemyBase* MountContent::MakePiece<FakeDropEnemyBase>(GameObject*, DropType, int);

// gasCanDamage reaches only the car's gas can: the base can and both cash boxes ignore it. A model
// without an object yields an empty piece, so the caller must check drop before using it.
MountContent::SupplyPiece MountContent::MakeSupplyDrop(const SupplyMountModel& s, int layer, bool onBase,
                                                       float gasCanDamage) {
    GameObject* go = s.Object;
    if (!go) return {};
    SupplyPiece piece;
    if (s.Kind == SupDropType::GasCan) {
        MakeBlast(s.BlowFx);
        if (onBase) {
            auto* can = MakePiece<FakeDropEnemyBaseGasCan>(go, DropType::CentrePart, layer);
            can->blowFxRoot = s.BlowFx;
            piece.drop = can;
        } else {
            auto* can = MakePiece<FakeDropGasCan>(go, DropType::CentrePart, layer);
            can->damageHp = gasCanDamage;
            can->blowFxRoot = s.BlowFx;
            piece.drop = can;
        }
        piece.listener = go->AddComponent<ShootGasCanListener>();
    } else {
        FakeDropCollectorBox* box = onBase
                                        ? MakePiece<FakeDropEnemyBaseCollectorBox>(go, DropType::CentrePart, layer)
                                        : MakePiece<FakeDropCollectorBox>(go, DropType::CentrePart, layer);
        box->defaultBox = s.DefaultBox;
        box->bodiesRoot = s.Bodies;
        box->cashRoot = s.Cash;
        box->cashFxRoot = s.CashFx;
        if (s.CashFx) {
            BuildCoinSparkle(s.CashFx);
            s.CashFx->AddComponent<ParticlesPoolObject>()->lifeTime = MountContent::BlastSeconds;
        }
        // This has to wait until the box exists, since the bodies go straight into its lists: five
        // planks under Bodies give five entries in boxBodies.
        LooseBodies(s.Bodies, box->boxBodies);
        LooseBodies(s.Cash, box->cashBodies);
        piece.drop = box;
        piece.listener = go->AddComponent<ShootMoneyBoxListener>();
    }
    return piece;
}

// The same drop goes into two lists: currentParts, paired with its listener, and _supDropConfigs,
// with its kind and the forced flag. Nothing is entered when the model has no object.
void MountContent::AddSupplyDrop(CarViewBase* view, const SupplyMountModel& s, int layer, bool forced,
                                 float gasCanDamage) {
    const SupplyPiece piece = MakeSupplyDrop(s, layer, false, gasCanDamage);
    if (!piece.drop) return;
    view->currentParts.push_back({piece.listener, piece.drop});
    view->_supDropConfigs.push_back({forced, s.Kind, piece.drop});
}

CharacterSocketBase* MountContent::AddGunnerMount(Transform* swivel, Transform* aim,
                                                  const std::vector<Transform*>& muzzles) {
    auto* socket = swivel->GetGameObject()->AddComponent<CharacterSocketGun>();
    SetUpFire(socket->fire, aim, muzzles, MountBullet());
    return socket;
}

// The aim pivot is made a sibling of the mount with the same local pose, so turning the mount does
// not carry the pivot round with it. bulletStart's local position is reused under the mount, so it
// has to be measured in the mount's space. Without bulletStart the muzzle list stays empty.
CharacterSocketBase* MountContent::AddCarGunMount(Transform* mount, Transform* bulletStart) {
    GameObject* gun = mount->GetGameObject();
    Transform* parent = mount->Parent();
    GameObject* aim = ModelKit::Anchor(parent ? parent->GetGameObject() : gun, gun->Name() + "_Aim",
                                       mount->LocalPosition(), mount->LocalEulerAngles());
    std::vector<Transform*> muzzles;
    if (bulletStart)
        muzzles.push_back(AddHiddenMuzzle(gun, gun->Name() + "_Muzzle_1", bulletStart->LocalPosition()));
    return AddGunnerMount(mount, &aim->GetTransform(), muzzles);
}

// A model without a swivel has no gunner's mount, and the caller gets null.
CharacterSocketBaseGun* MountContent::AddBaseGunMount(const GunMountModel& m) {
    if (!m.Swivel) return nullptr;
    auto* socket = m.Swivel->GetGameObject()->AddComponent<CharacterSocketBaseGun>();
    SetUpFire(socket->fire, m.Aim, m.Muzzles, MountBullet());
    return socket;
}

// Needs a model with both Swivel and Piece set. The gun sits on the swivel while the drop and
// listener sit on the piece, and drop->gun ties the two together.
EnemyCarGunTurret* MountContent::AddTurret(CarViewBase* view, const GunMountModel& m, int layer) {
    auto* turret = m.Swivel->GetGameObject()->AddComponent<EnemyCarGunTurret>();
    SetUpFire(turret->fire, m.Aim, m.Muzzles, MountBullet());
    view->carGuns.push_back(turret);
    auto* drop = MakePiece<FakeDropEnemyGun>(m.Piece, DropType::CentrePart, layer);
    drop->gun = turret;
    auto* listener = m.Piece->AddComponent<ShootCarPartListener>();
    view->currentParts.push_back({listener, drop});
    return turret;
}

void MountContent::BlinkMuzzles(const std::vector<Transform*>& muzzles) {
    for (Transform* m : muzzles) {
        // The flash is the first child, so a muzzle without children is skipped; one that already
        // blinks is skipped too, so a repeated call adds nothing.
        if (!m || m->ChildCount() == 0 || m->GetGameObject()->GetComponent<MuzzleBlink>()) continue;
        m->GetGameObject()->AddComponent<MuzzleBlink>()->flash = m->GetChild(0)->GetGameObject();
    }
}

// Each call returns a new Template under the same name; its function dresses the object it is
// given as a tracer, then adds the bullet.
Template<BulletBase> MountContent::MountBullet() {
    return Template<BulletBase>("MountBullet", [](GameObject* g) {
        BuildTracer(g, glm::vec4(1.f, 0.55f, 0.2f, 1.f), 1.1f);
        return g->AddComponent<BulletBase>();
    });
}

Template<BulletBase> MountContent::BossBullet() {
    return Template<BulletBase>("BossBullet", [](GameObject* g) {
        BuildTracer(g, glm::vec4(1.f, 0.3f, 0.5f, 1.f), 1.4f);
        return g->AddComponent<BulletBase>();
    });
}

}  // namespace lf
