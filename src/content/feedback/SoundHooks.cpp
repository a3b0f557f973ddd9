/*
 * Answers the sound, music and vibration calls of five hook interfaces and passes calls that
 * belong to other services down a chain. TakeSlots installs this object in each interface's slot
 * and remembers the former holder; OnDestroy gives the slots back. Sound calls look up the
 * SoundManager each time and do nothing when there is none.
 */
#include "content/feedback/SoundHooks.h"

#include "content/weapons/SceneWeaponHooks.h"
#include "content/weapons/WeaponsContent.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"

namespace lf {

bool SoundHooks::IsChopKey(std::string_view key) {
    return key == SoundManager::HitKey || key == "KZhit" || key.starts_with(SoundManager::EnemyGunKey) ||
           key.starts_with(SoundManager::ExplosionKey) || key.starts_with("KZGun") ||
           key.starts_with("KZminigun");
}

void SoundHooks::Play(std::string_view key) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (key == SoundManager::HitKey) {
        sound->PlayHitSound();
    } else if (key == SoundManager::EnemyGunKey) {
        // Only the bare enemy gun and explosion keys go to their own methods. A longer key that
        // starts with either one reaches PlaySound below, with IsChopKey still true for it.
        sound->PlayEnemyGun();
    } else if (key == SoundManager::ExplosionKey) {
        sound->PlayExplosion();
    } else {
        sound->PlaySound(key, IsChopKey(key));
    }
}

void SoundHooks::TakeSlots() {
    // On the second run, from Start, a slot this object still holds keeps its next hook, because
    // Take records a holder only when it is not `self`. Otherwise the object would become its own
    // next hook and forward calls to itself forever.
    vehicles.Take(this);
    crews.Take(this);
    views.Take(this);
    drops.Take(this);
    music.Take(this);
    SceneWeaponHooks& guns = WeaponsContent::Hooks();
    // The guns offer plain function slots, not a chain: what was there is overwritten, and
    // OnDestroy sets them to null. Gun sounds go straight to the chop rotation without asking
    // IsChopKey.
    guns.PlaySound = [](std::string_view key) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(key, true);
    };
    guns.Haptic = [] { VibroController::PlayVibro(HapticPattern::LightImpact); };
}

void SoundHooks::OnDestroy() {
    // The slots hold a plain pointer to this object, so they have to be given back before it is
    // gone.
    vehicles.Release(this);
    crews.Release(this);
    views.Release(this);
    drops.Release(this);
    music.Release(this);
    SceneWeaponHooks& guns = WeaponsContent::Hooks();
    guns.PlaySound = nullptr;
    guns.Haptic = nullptr;
}

void SoundHooks::PlayHeavyVibro() {
    VibroController::PlayVibro(HapticPattern::HeavyImpact);
}

void SoundHooks::PlayMediumVibro() {
    VibroController::PlayVibro(HapticPattern::MediumImpact);
}

void SoundHooks::PlayEnemyGun() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEnemyGun();
}

void SoundHooks::PlayExplosion() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayExplosion();
}

void SoundHooks::SetMusicPitch(float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PitchSlowMoMusic(pitch);
}

void SoundHooks::SelectMusic(bool bossLevel, const std::string& locationMusicKey) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusic(bossLevel, locationMusicKey);
}

// The rest belongs to other services: on to the previous hook, else the interface's defaults.

void SoundHooks::ShowScreen(ScreenId id) {
    // Next is asked on each call and not kept, since the previous hook may have been destroyed in
    // the meantime.
    if (VehicleHooks* next = vehicles.Next()) return next->ShowScreen(id);
    // The interface name in front matters: without it this would call the override again and never
    // end.
    VehicleHooks::ShowScreen(id);
}

void SoundHooks::ShowDodgeHint(bool show) {
    if (VehicleHooks* next = vehicles.Next()) return next->ShowDodgeHint(show);
    VehicleHooks::ShowDodgeHint(show);
}

bool SoundHooks::IsActionCameraOn() const {
    if (VehicleHooks* next = vehicles.Next()) return next->IsActionCameraOn();
    return VehicleHooks::IsActionCameraOn();
}

void SoundHooks::SpawnTextInWorld(glm::vec3 position, float value) {
    if (CrewHooks* next = crews.Next()) return next->SpawnTextInWorld(position, value);
    CrewHooks::SpawnTextInWorld(position, value);
}

Subscription SoundHooks::SubscribePlayerDead(std::function<void()> handler) {
    // Both paths return, so the handler is moved only once.
    if (CrewHooks* next = crews.Next()) return next->SubscribePlayerDead(std::move(handler));
    return CrewHooks::SubscribePlayerDead(std::move(handler));
}

GunType SoundHooks::GunOfBooster(BoosterType type) const {
    if (CarViewHooks* next = views.Next()) return next->GunOfBooster(type);
    return CarViewHooks::GunOfBooster(type);
}

std::shared_ptr<Material> SoundHooks::CarPaintMat() const {
    if (CarViewHooks* next = views.Next()) return next->CarPaintMat();
    return CarViewHooks::CarPaintMat();
}

std::shared_ptr<Material> SoundHooks::CurrentCarPaint() const {
    if (CarViewHooks* next = views.Next()) return next->CurrentCarPaint();
    return CarViewHooks::CurrentCarPaint();
}

void SoundHooks::DressPlayerView(CarViewPlayer& view) {
    if (CarViewHooks* next = views.Next()) return next->DressPlayerView(view);
    CarViewHooks::DressPlayerView(view);
}

Subscription SoundHooks::SubscribeGunSelected(std::function<void(BoosterType, GunType, int)> handler) {
    if (CarViewHooks* next = views.Next()) return next->SubscribeGunSelected(std::move(handler));
    return CarViewHooks::SubscribeGunSelected(std::move(handler));
}

bool SoundHooks::IsVisibleToCamera(glm::vec3 worldPos) const {
    if (FakeDropHooks* next = drops.Next()) return next->IsVisibleToCamera(worldPos);
    return FakeDropHooks::IsVisibleToCamera(worldPos);
}

}  // namespace lf
