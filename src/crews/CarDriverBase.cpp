/*
 * Runs the shared life of a character: hits lower its health and set off an outline flash and
 * blood, and a drop hands its posed body over to physics. CurrentDriverConfig carries the state
 * between these steps; BeginDrop sets its IsDroped mark once, and from then on UpdateFall watches
 * for a body that sinks too low. Blood effects move between an idle and a playing list, with
 * Update returning the finished ones. Start settles whether hits flash at all, so a hit before it
 * costs health but shows no outline.
 */
#include "crews/CarDriverBase.h"

#include <string>

#include "core/LevelManager.h"
#include "core/RemoteGameConfig.h"
#include "crews/CharacterAnimator.h"
#include "crews/CharacterSocketBase.h"
#include "crews/OutfitController.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "road/PartDropManager.h"
#include "ui/GemsCollect.h"
#include "vehicles/CarPlayer.h"

namespace lf {

namespace {

// With no main camera nothing counts as visible, so UpdateFall then switches a fallen character
// off. The z test rejects points behind the camera, whose x and y can still lie between 0 and 1,
// such as (0.5, 0.5, -3).
bool IsVisibleToCamera(glm::vec3 world) {
    Camera* cam = Camera::Main();
    if (!cam) return false;
    glm::vec3 v = cam->WorldToViewportPoint(world);
    return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

}  // namespace

// The handler captures this, so the subscription must not outlast the enabled state: OnDisable
// drops it and enabling again makes a new one.
void CarDriverBase::OnEnable() {
    playerDeadSubscription = CarPlayer::OnPlayedDead.Subscribe([this] { OnPlayedDead(); });
}

void CarDriverBase::OnDisable() {
    playerDeadSubscription.Reset();
}

// Can run more than once: the loop counts hitFxAll, which keeps idle and playing effects alike, so
// with a prewarm of 3 and 3 already made it adds none.
void CarDriverBase::PrepareHitEffects() {
    flashRenderers.reserve(outlineRenderers.size() + 1);  // filled at Start, which may come mid-fight
    while (hitFxAll.size() < bloodFxPrewarm) {
        ParticleSystem* fx = MakeBloodFx();
        // Without an effect the count never rises, and the loop would not end.
        if (!fx) break;
        fx->GetGameObject()->SetActive(false);
        hitFxPool.push_back(fx);
    }
}

void CarDriverBase::Start() {
    PrepareHitEffects();  // riders not made by a car view
    const RemoteGameConfig& cfg = RemoteGameConfig::Current();
    flashRenderers.clear();
    for (MeshRenderer* r : outlineRenderers)
        if (r) flashRenderers.push_back(r);
    // Tests the filtered list, so one holding just null entries falls back to the skin as well.
    if (flashRenderers.empty() && characterSkinRenderer) flashRenderers.push_back(characterSkinRenderer);
    displayOutline = cfg.HitOutline == 1 && !flashRenderers.empty();
    if (!displayOutline) return;
    for (MeshRenderer* r : flashRenderers) {
        r->SetOutlineWidth(static_cast<float>(cfg.OutlineSize));
        r->SetOutline(false);
    }
}

void CarDriverBase::Update() {
    UpdateFall();
    UpdateFlash();
    // Finished blood effects go back to the pool.
    for (size_t i = 0; i < hitFxBusy.size();) {
        ParticleSystem* fx = hitFxBusy[i];
        if (fx->IsAlive()) {
            ++i;
            continue;
        }
        fx->GetGameObject()->SetActive(false);
        hitFxPool.push_back(fx);
        // The last entry fills the freed slot, so i stays put and tests that entry next. Order in
        // the busy list does not matter.
        hitFxBusy[i] = hitFxBusy.back();
        hitFxBusy.pop_back();
    }
}

// Counts unscaled time, so slow motion does not stretch the flash. Switching off takes one more
// update after the limit is reached: with HitMaxCd 0.1 and frames of 0.04 s the timer reads 0.04,
// 0.08, 0.12, and the fourth update clears the flash.
void CarDriverBase::UpdateFlash() {
    if (!displayOutline || !hitted) return;
    if (HitCurrentCd < HitMaxCd) {
        HitCurrentCd += Time::UnscaledDeltaTime();
    } else {
        HitCurrentCd = 0.f;
        SetHitted(false);
    }
}

void CarDriverBase::UpdateFall() {
    if (!updateOn || !CurrentDriverConfig.IsDroped || !_rootBody) return;
    if (_rootBody->Position().y >= FallHeight) return;
    // Ends the check for good, so the character is hidden or frozen a single time.
    updateOn = false;
    if (!IsVisibleToCamera(_rootBody->Position())) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Still on screen: freeze where it lies instead of letting it fall for ever.
    _rootBody->SetKinematic(true);
    for (auto& b : _otherBodies)
        if (b.body) b.body->SetKinematic(true);
}

void CarDriverBase::SetHitted(bool value) {
    if (hitted == value) return;
    hitted = value;
    if (!displayOutline) return;
    for (MeshRenderer* r : flashRenderers) r->SetOutline(value);
}

bool CarDriverBase::BloodFxOn() {
    return RemoteGameConfig::Current().IsBloodOn == 1;
}

void CarDriverBase::UpdateCharMat(const std::shared_ptr<Material>& material) {
    if (!characterSkinRenderer || !material) return;
    if (_outfitController && _outfitController->dontUpdateMats) return;
    characterSkinRenderer->SetMaterial(material);
}

bool CarDriverBase::IsDriver() const {
    return CurrentDriverConfig.driverType == AnimationType::CarDriver ||
           CurrentDriverConfig.driverType == AnimationType::BikeDriver;
}

bool CarDriverBase::IsHelmetOn() const {
    return _outfitController && _outfitController->IsHelmetOn;
}

void CarDriverBase::OnDriverBaseBlowed() {
    CarDriverConfig& c = CurrentDriverConfig;
    const bool wasAlive = !c.IsDead();
    if (c.driverType == AnimationType::BigBoss) {
        // The loss is half of full health, not of what is left: a boss with 80 of 200 goes to -20,
        // which is raised to 0, while one with 150 keeps 50.
        c.currentHealth -= c.fullHealth * 0.5f;
        if (c.currentHealth < 0.f) c.currentHealth = 0.f;
        if (c.currentHealth > c.fullHealth) c.currentHealth = c.fullHealth;
    } else {
        c.currentHealth = 0.f;
    }
    // Compared with the state on entry, so a blast next to a character that is already dead does
    // not report a second kill.
    if (wasAlive && c.IsDead()) OnCharacterKilled.Invoke(c.driverType);
}

void CarDriverBase::OnDriverHit(glm::vec3 pos, bool isHeadHit, float playerDamage, GunType gType) {
    // A hit during a running flash does not restart HitCurrentCd, so steady fire makes the outline
    // blink rather than stay lit.
    if (displayOutline) SetHitted(true);
    CarDriverConfig& c = CurrentDriverConfig;
    // A helmet takes the whole hit; the vehicle pays for it instead.
    if (!IsHelmetOn() && c.currentHealth > 0.f) {
        const float m = isHeadHit ? RemoteGameConfig::Current().HeadHitMp : 1.f;
        // With HeadHitMp 2, a head hit of 30 takes 60. Health is not clamped here: 50 becomes -10,
        // which IsDead still reads as dead, and the number shown is the full 60.
        const float damage = m * playerDamage;
        c.currentHealth -= damage;
        if (GemsCollect* gems = GemsCollect::Instance())
            gems->SpawnTextInWorld(pos, damage);
        // Head-shot feedback is for the killing hit alone, and flame thrower kills go without it.
        if (gType != GunType::FlameThrower && c.currentHealth <= 0.f && isHeadHit) {
            if (LevelManager* lm = LevelManager::Instance()) lm->DisplayPerfect(PerfectType::Headshot);
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySound(SoundKeys::Headshot, false, pos);
        }
        // Health was above 0 when this block was entered, so the kill is reported by the hit that
        // caused it and later hits on the body cannot repeat it.
        if (c.IsDead()) OnCharacterKilled.Invoke(c.driverType);
    }
    // Sits outside the health check, so helmeted and dead characters bleed too.
    if (BloodFxOn()) PlayBlood(pos);
}

ParticleSystem* CarDriverBase::MakeBloodFx() {
    if (!_hitFxLink) return nullptr;
    // Active at once: the effect may sit below the template's root, and only its own object is
    // switched on and off afterwards.
    ParticleSystem* fx = _hitFxLink.Instantiate(GetGameObject(), true);
    if (!fx) return nullptr;
    hitFxAll.push_back(fx);
    // Both lists get room for every effect made, so moving one between them during a fight does
    // not allocate.
    hitFxBusy.reserve(hitFxAll.size());
    hitFxPool.reserve(hitFxAll.size());
    return fx;
}

void CarDriverBase::PlayBlood(glm::vec3 pos) {
    ParticleSystem* fx = nullptr;
    if (!hitFxPool.empty()) {
        fx = hitFxPool.back();
        hitFxPool.pop_back();
    } else {
        fx = MakeBloodFx();
        if (!fx) return;
    }
    fx->GetGameObject()->SetActive(true);
    fx->GetTransform().SetPosition(pos);
    // A reused effect may still hold state from its last hit; it is cleared after the move so that
    // playback starts fresh at pos.
    fx->Clear();
    fx->Play();
    hitFxBusy.push_back(fx);
}

// The numbers are fixed by the animator and do not follow the enum: Player and CarDriver share 0,
// and DecorShopper jumps to 12. A new kind needs a case here, or SetDriveType logs an error and
// leaves the pose alone.
int CarDriverBase::PoseNumber(AnimationType type) {
    switch (type) {
        case AnimationType::Player:
        case AnimationType::CarDriver:
            return 0;
        case AnimationType::BikeDriver:
            return 1;
        case AnimationType::Gunner:
            return 2;
        case AnimationType::CarSitter:
            return 3;
        case AnimationType::GunnerSitter:
            return 4;
        case AnimationType::Shopkeeper:
            return 5;
        case AnimationType::Provoker:
            return 6;
        case AnimationType::RoofJumper:
            return 7;
        case AnimationType::BigBoss:
            return 8;
        case AnimationType::DecorShopper:
            return 12;
        default:
            return -1;
    }
}

void CarDriverBase::SetDriveType(AnimationType type) {
    const int pose = PoseNumber(type);
    if (pose < 0)
        Log::Error("wrong animation type - " + std::to_string(static_cast<int>(type)));
    else if (_driverAnimator)
        _driverAnimator->SetInteger(CharacterAnimator::VehicleType, pose);
    // Runs even when the kind has no pose number.
    if (_outfitController) _outfitController->SetupOutfit(type);
}

// The gate for both kinds of drop: the first caller gets true and may throw the body, later ones
// get false. The animator is switched off so that it no longer poses bones that physics now moves.
bool CarDriverBase::BeginDrop() {
    if (CurrentDriverConfig.IsDroped) return false;
    if (CharacterSocketBase* socket = CurrentSocket.Get()) socket->StopBehaviour();
    CurrentDriverConfig.IsDroped = true;
    if (_driverAnimator) _driverAnimator->SetEnabled(false);
    if (_rootBody) _rootBody->SetKinematic(false);
    return true;
}

// Old motion is wiped so that the impulse added next decides the throw by itself.
void CarDriverBase::FreeBody(Rigidbody* body) {
    if (!body) return;
    body->SetKinematic(false);
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
}

void CarDriverBase::DetachFromParent() {
    GetTransform().SetParent(nullptr, true);
}

// The character goes limp before the tables are searched, so a kind without an entry is still
// marked dropped, but it keeps its parent and gets no push. The first entry for the kind wins. Car
// and Driver drops leave the vehicle, while a Base drop stays under its parent.
void CarDriverBase::DropDriver(DriverDropType type) {
    if (!BeginDrop()) return;
    const DriverDropSet* set = nullptr;
    if (const PartDropManager* drops = PartDropManager::Instance())
        for (auto& s : drops->DriverDropConfigs())
            if (s.type == CurrentDriverConfig.driverType) {
                set = &s;
                break;
            }
    if (!set) return;  // limp, no push
    const std::optional<DriverDropConfig>* cfg = nullptr;
    switch (type) {
        case DriverDropType::Car:
            cfg = &set->carKilled;
            DetachFromParent();
            break;
        case DriverDropType::Driver:
            cfg = &set->driverKilled;
            DetachFromParent();
            break;
        case DriverDropType::Base:
            cfg = &set->baseKilled;
            break;
        default:
            Log::Error("wrong dropType");
            return;
    }
    if (!cfg->has_value()) return;
    for (auto& b : _otherBodies) {
        if (!b.body) continue;
        FreeBody(b.body);
        const glm::vec3 dir = (*cfg)->DropVector();
        const float force = (*cfg)->DropForce();
        // forceMp scales the push per body: a force of 10 with forceMp 0.5 multiplies the
        // direction by 5.
        b.body->AddForce(dir * force * b.forceMp, ForceMode::Impulse);
    }
}

// Uses no drop table: direction and strength at each body follow from where it lies relative to
// blowPosition, within BlowRadius.
void CarDriverBase::DropDriverBlow(glm::vec3 blowPosition, float force) {
    if (!BeginDrop()) return;
    for (auto& b : _otherBodies) {
        if (!b.body) continue;
        FreeBody(b.body);
        b.body->AddExplosionForce(force, blowPosition, BlowRadius, BlowUpwards, ForceMode::Impulse);
    }
}

}  // namespace lf
