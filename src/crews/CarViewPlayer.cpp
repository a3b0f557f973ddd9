/*
 * Runs the player's car view: its guns, weapon changes, health and push sparks. Guns are created
 * from the boosters in the player's record, and the selected gun's config answers the questions
 * about cooldown, clip and delay. A shot lowers that config's clip; an empty clip puts the gun on
 * cooldown and starts a timed change during which nothing fires, after which the machine gun is
 * selected. A finished cooldown refills the clip. Health lives in PlayerManager's record, with the
 * base view's own value as the fallback.
 */
#include "crews/CarViewPlayer.h"

#include "core/ExtensionMethods.h"
#include "core/PlayerManager.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "garage/PlayerCarConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenService.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/BoostersManager.h"
#include "weapons/GunBase.h"
#include "weapons/GunsManager.h"

namespace lf {

void CarViewPlayer::OnEnable() {
    CarViewBase::OnEnable();
    gunSelectedSubscription = ActiveGunSlot::OnGunSelected.Subscribe(
        [this](BoosterType b, GunType g, int clip) { OnGunSelected(b, g, clip); });
    newGunSubscription =
        PlayerManager::OnNewGunAdded.Subscribe([this](BoosterType b, int clip) { OnNewGunAdded(b, clip); });
    cooldownSubscription = GunsManager::OnCooldownProgress.Subscribe(
        [this](GunType g, bool complete, float progress) { OnCooldownProgress(g, complete, progress); });
    // Hiding the car killed a running change; start the wait again rather than stay unable to fire.
    if (isChangingWeapon) changeRoutine = StartRoutine(ChangeWeaponRoutine());
}

// isChangingWeapon is left as it is, which is how OnEnable knows that a change has to be started
// again.
void CarViewPlayer::OnDisable() {
    CarViewBase::OnDisable();
    gunSelectedSubscription.Reset();
    newGunSubscription.Reset();
    cooldownSubscription.Reset();
}

// Null when no gun is selected or the gun has no config; the getters below then answer 0.
const GunConfig* CarViewPlayer::SelectedConfig() const {
    GunBase* gun = CurrentSelectedGun();
    return gun ? gun->CurrentConfig : nullptr;
}

Transform* CarViewPlayer::GunRoot() const {
    GunBase* gun = CurrentSelectedGun();
    return gun ? &gun->GetTransform() : nullptr;
}

Transform* CarViewPlayer::BulletStartRoot() const {
    GunBase* gun = CurrentSelectedGun();
    return gun ? gun->ShootPos() : nullptr;
}

float CarViewPlayer::ShotCd() const {
    const GunConfig* c = SelectedConfig();
    return c ? c->shotCD : 0.f;
}

float CarViewPlayer::ShotFlyTime() const {
    const GunConfig* c = SelectedConfig();
    return c ? c->shotFlySpeed : 0.f;
}

int CarViewPlayer::ClipSize() const {
    const GunConfig* c = SelectedConfig();
    return c ? c->clipSize : 0;
}

float CarViewPlayer::ReloadCd() const {
    const GunConfig* c = SelectedConfig();
    return c ? c->reloadCD : 0.f;
}

float CarViewPlayer::ShotDelay() const {
    const GunConfig* c = SelectedConfig();
    return c ? c->shotDelay : 0.f;
}

// Reads the shared record, so damage or healing applied there shows at once. currentHp counts only
// when there is no PlayerManager.
float CarViewPlayer::CurrentCarHP() const {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->CurrentData().CurrentHealth : currentHp;
}

float CarViewPlayer::FullCarHp() const {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->CurrentData().MaxHealth : CarViewBase::FullCarHp();
}

void CarViewPlayer::OnCarCreated(const CarHealth& config) {
    CarViewBase::OnCarCreated(config);

    // Guns and the pivot hang on the view itself when the scene sets no socket.
    Transform* socket = gunSocket ? gunSocket : &GetTransform();
    GameObject* pivot = GetScene()->CreateObject("fakeGun", socket->GetGameObject());
    pivot->GetTransform().SetLocalPosition(glm::vec3(0.f));
    pivot->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    fakeGun = &pivot->GetTransform();

    if (PlayerManager* pm = PlayerManager::Instance()) {
        // A copy: adding guns must not walk a record that a handler might rewrite.
        const auto boosters = pm->CurrentData().currentBoosters;
        for (const auto& [type, count] : boosters) AddGun(type, count);
    }
    // The first gun is selected directly rather than through OnGunSelected, so creating the car
    // causes no bounce or change sound.
    if (!currentGuns.empty()) {
        SetCurrentSelectedGun(currentGuns.front());
        if (GunsManager* gm = GunsManager::Instance())
            gm->PlayerSelectedGun(currentGuns.front()->ConfigType());
    }
    // The car's dressing shows the current car's paint and installed parts.
    if (const UnlocksManager* unlocks = UnlocksManager::Instance()) {
        if (PlayerCarConfig* dressing = GetComponent<PlayerCarConfig>()) dressing->SetCurrentType(unlocks->CurrentCar());
    }
    if (PlayerManager* pm = PlayerManager::Instance()) pm->RecalculatePlayerHp();
}

GunBase* CarViewPlayer::FindGun(GunType type) const {
    for (GunBase* g : currentGuns)
        if (g && g->ConfigType() == type) return g;
    return nullptr;
}

// Both failure cases return None, which AddGun takes as nothing to add; only the missing manager
// is logged.
GunType CarViewPlayer::GunOfBooster(BoosterType boosterType) {
    BoostersManager* boosters = BoostersManager::Instance();
    if (!boosters) {
        Log::Error("no BoostersManager: the player's car carries no " + EnumText(boosterType));
        return GunType::None;
    }
    // A booster without a catalogue entry gives no gun.
    const BoosterConfig* config = boosters->GetBoosterConfigByType(boosterType);
    return config ? config->gunType : GunType::None;
}

// Adds at most one gun of each type. A booster for a gun already carried returns before the config
// is touched, so its clip stays as it was.
void CarViewPlayer::AddGun(BoosterType boosterType, int clipSize) {
    const GunType gunType = GunOfBooster(boosterType);
    if (gunType == GunType::None) return;
    GunsManager* gm = GunsManager::Instance();
    GunConfig* config = gm ? gm->GetGunConfigByType(gunType) : nullptr;
    if (!config || FindGun(gunType)) return;
    const Template<GunBase>* link = gm->GetGunLinkByType(gunType);
    Transform* socket = gunSocket ? gunSocket : &GetTransform();
    GunBase* gun = link ? link->Instantiate(socket, false) : nullptr;
    if (!gun) return;
    gun->GetTransform().SetLocalPosition(glm::vec3(0.f));
    gun->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    gun->CurrentConfig = config;
    gun->currentGunType = gunType;
    // The clip counters sit in the config obtained from GunsManager, not in the gun object, so
    // whoever holds that config sees the same numbers.
    config->clipSize = clipSize;
    config->clipLeft = clipSize;
    currentGuns.push_back(gun);
    gun->BuildPools();
    // Other guns stay hidden until OnGunSelected turns them on.
    gun->GetGameObject()->SetActive(gunType == GunType::MachineGun);
}

void CarViewPlayer::OnNewGunAdded(BoosterType boosterType, int clipSize) {
    AddGun(boosterType, clipSize);
    OnGunSelected(BoosterType::None, GunOfBooster(boosterType), clipSize);
}

// Shows the gun of the given type and hides the rest. It also ends a running weapon change, so
// picking a gun by hand cuts the wait short and allows firing again.
void CarViewPlayer::OnGunSelected(BoosterType /*boosterType*/, GunType gunType, int /*clipSize*/) {
    StopRoutine(changeRoutine);
    isChangingWeapon = false;
    GunBase* previous = CurrentSelectedGun();
    // Read before the loop changes the selection, so the new gun points where the old one was
    // aiming.
    const glm::quat aim = previous ? previous->GetTransform().LocalRotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    for (GunBase* gun : currentGuns) {
        if (!gun) continue;
        if (gun->ConfigType() != gunType) {
            gun->GetGameObject()->SetActive(false);
            continue;
        }
        gun->GetGameObject()->SetActive(true);
        gun->GetTransform().SetLocalRotation(aim);
        SetCurrentSelectedGun(gun);
        if (GunsManager* gm = GunsManager::Instance()) gm->PlayerSelectedGun(gunType);
        BounceOnce(gun->GetGameObject(), 0.f);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound(SoundKeys::Change, false, GetTransform().Position());
    }
}

void CarViewPlayer::StartCurrentGunBullet(glm::vec3 toPos, ShootListener* hittedListener, ShootHitType type,
                                          bool target) {
    if (isChangingWeapon) return;
    GunBase* gun = CurrentSelectedGun();
    if (!gun) return;
    gun->StartBullet(toPos, hittedListener, type, target);
    const GunType gunType = gun->ConfigType();
    GunConfig* config = gun->CurrentConfig;
    // The machine gun's clip never runs out.
    if (gunType == GunType::MachineGun || !config) return;
    // With a clip of 3, the third shot brings clipLeft to 0. Listeners get (3, 0) before the
    // cooldown and the weapon change begin, so they still see the shot that emptied the clip.
    config->clipLeft -= 1;
    OnShotFired.Invoke(config->clipSize, config->clipLeft, gunType);
    if (config->clipLeft > 0) return;
    if (GunsManager* gm = GunsManager::Instance()) gm->SetGunOnCd(gunType);
    gun->StopGun();
    SetIsChangingWeapon(true);
}

// Setting true starts the timed wait; setting false selects the machine gun. Repeating the current
// value does nothing, so a second call can't restart the wait.
void CarViewPlayer::SetIsChangingWeapon(bool value) {
    if (value == isChangingWeapon) return;
    StopRoutine(changeRoutine);
    isChangingWeapon = value;
    if (!value) {
        OnGunSelected(BoosterType::None, GunType::MachineGun, 0);
        return;
    }
    if (IsActiveAndEnabled())
        changeRoutine = StartRoutine(ChangeWeaponRoutine());
    else
        SetIsChangingWeapon(false);  // nothing would ever end the change
}

// Counts unscaled time, so slow motion or a stopped time scale does not lengthen the change.
Routine CarViewPlayer::ChangeWeaponRoutine() {
    // Summed frame steps fall a hair short of a whole second.
    constexpr float Slack = 1e-4f;
    float waited = 0.f;
    while (waited < WeaponChangeSeconds - Slack) {
        waited += Time::UnscaledDeltaTime();
        co_await NextFrame();
    }
    co_await NextFrame();
    // The handle must be cleared first: SetIsChangingWeapon stops changeRoutine, which would
    // otherwise still be this very routine.
    changeRoutine = {};
    SetIsChangingWeapon(false);
}

// Refills the clip, whether or not the gun is the selected one, but does not switch to it.
void CarViewPlayer::OnCooldownProgress(GunType gunType, bool complete, float /*progress*/) {
    if (!complete) return;
    if (GunBase* gun = FindGun(gunType); gun && gun->CurrentConfig)
        gun->CurrentConfig->clipLeft = gun->CurrentConfig->clipSize;
}

// Damage goes to the record if there is one. The event follows, so the health bars get the new
// value.
bool CarViewPlayer::DamageCar(float damage) {
    if (PlayerManager* pm = PlayerManager::Instance())
        pm->DamagePlayer(damage);
    else
        SetCurrentCarHP(currentHp - damage);
    RaiseCarDamaged(false);
    return CurrentCarHP() <= 0.f;
}

// Runs inside the base OnCarCreated, before any guns are added. ReplacePaint ignores a null
// template or paint.
void CarViewPlayer::ChangeCarColor() {
    if (const UnlocksManager* unlocks = UnlocksManager::Instance())
        ReplacePaint(unlocks->CarPaintMat(), unlocks->GetCarColorMaterialForCurrentCar());
}

void CarViewPlayer::OnCarRoadPush() {
    if (!_sparksHit) return;
    _sparksHit->SetActive(true);
    // The child systems are looked up on the first push and reused afterwards.
    if (!sparksCollected) {
        _sparksHit->GetComponentsInChildren<ParticleSystem>(sparkSystems, true);
        sparksCollected = true;
    }
    for (ParticleSystem* ps : sparkSystems) {
        // Clear removes particles left from an earlier push, so Play starts the burst afresh.
        ps->Clear();
        ps->Play();
    }
    // Drops the earlier timer, so a push shortly before the hide still gets its full
    // SparksSeconds.
    sparksHide.Kill();
    // The callback holds a Ref and checks it, because the sparks object may be gone when the delay
    // ends.
    Ref<GameObject> sparks(_sparksHit);
    sparksHide = TweenService::Get()
                     .DelayedCall(SparksSeconds,
                                  [sparks] {
                                      if (GameObject* go = sparks.Get()) go->SetActive(false);
                                  })
                     .SetTarget(GetGameObject());
}

void CarViewPlayer::CleanCarView() {
    CarViewBase::CleanCarView();
    // Keeps the pending hide call from firing after the view has been cleaned.
    sparksHide.Kill();
}

}  // namespace lf
