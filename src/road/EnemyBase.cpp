/*
 * Runs the fight at an enemy base, from building its crew to the death of the last member.
 * OnBaseCreated has to come first, since it fills the crew, the full health and the damage
 * multiplier that the later steps read. The player's shots arrive through EnemyHitted, which
 * passes the damage to a part or a crew member and then lets CheckBaseChars throw off the dead,
 * refresh the health bar and ask the placer to exit. Meanwhile a per-frame routine wakes crew
 * members as the camera sees them. Hit effects move between an idle and a busy list, so finished
 * ones are played again.
 */
#include "road/EnemyBase.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "crews/CarDriverBase.h"
#include "crews/CharacterSocketBaseGun.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "road/EnemyBasePlacer.h"
#include "road/FakeDrop.h"
#include "weapons/ParticlesPoolObject.h"
#include "road/PresetManager.h"
#include "ui/GemsCollect.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarManager.h"
#include "weapons/GunConfig.h"
#include "weapons/GunsManager.h"

namespace lf {

BaseState EnemyBase::PlacerState() const {
    return PlacerLink ? PlacerLink->CurrentBaseState() : BaseState::None;
}

// An unknown gun or a missing GunsManager gives 0: the hit is still counted and the checks after
// it still run, but it carries no damage.
float EnemyBase::PlayerDamage(GunType gType) {
    GunsManager* guns = GunsManager::Instance();
    const GunConfig* config = guns ? guns->GetGunConfigByType(gType) : nullptr;
    return config ? config->HitDamage() : 0.f;
}

bool EnemyBase::IsBaseChar(const CarDriverBase* c) const {
    return c && std::find(_generatedChars.begin(), _generatedChars.end(), c) != _generatedChars.end();
}

// The dead are skipped, so whatever value their health ended on cannot shift the sum.
float EnemyBase::CurrentBaseHP() const {
    float sum = 0.f;
    for (const CarDriverBase* c : _generatedChars)
        if (c && !c->IsDead()) sum += c->CurrentDriverConfig.currentHealth;
    return sum;
}

void EnemyBase::OnBaseCreated(const CarHealth& cfg) {
    CurrentCarConfig = cfg;
    // Set before SpawnCrew, which multiplies it into the shot damage of each member it builds.
    DamageMp = RemoteGameConfig::Current().EnemyDamageMultiplier(PlayerManager::DifficultyLevelsComplete());
    SpawnCrew(cfg);
    for (BaseParts& part : _currentParts)
        if (part.partShootListener) part.partShootListener->SetListenerHP(cfg.carPartHP);
    for (CarDriverBase* c : _generatedChars) c->SetDriveType(c->CurrentDriverConfig.driverType);
    // On a repeated call the earlier routine would otherwise keep running beside the new one.
    StopRoutine(visibilityCheck);
    visibilityCheck = StartRoutine(VisibilityCheck());
    ShowSupplyDrops();
    // The count is of all effects ever made, so a repeated call adds only the shortfall. With a
    // prewarm of 8 and 5 already made, 3 more are created. The break matters: without a template
    // the count would never grow and the loop would not end.
    while (hitFxAll.size() < hitFxPrewarm) {
        ParticlesPoolObject* fx = MakeHitFx();
        if (!fx) break;
        fx->OnMoveToPool();
        _hitFxPool.push_back(fx);
    }
}

// Starts from an empty crew and adds only characters that were really created, so the list holds
// no null when this returns. If nothing spawns, FullHp stays 0, which the health fraction has to
// allow for.
void EnemyBase::SpawnCrew(const CarHealth& cfg) {
    _generatedChars.clear();
    FullHp = 0.f;
    lastFill = 1.f;
    CarManager* cars = CarManager::Instance();
    if (!cars) return;  // nothing to spawn from
    const PresetManager* presets = PresetManager::Instance();
    for (const EnemyBaseCharSlot& slot : charSlots) {
        if (slot.rolled && !cars->RolledChar(slot.type)) continue;
        const Template<CarDriverBase> link = cars->GetDriverLinkByType(slot.type);
        // A slot without its own transform puts the character at the base's origin.
        Transform* parent = slot.carSlot ? slot.carSlot : &GetTransform();
        CarDriverBase* character = link ? link.Instantiate(parent) : nullptr;
        if (!character) continue;
        Transform& t = character->GetTransform();
        t.SetLocalPosition(glm::vec3(0.f));
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        t.SetLocalScale(glm::vec3(1.f));

        CarDriverConfig config;
        config.OnBase = true;
        config.fullHealth = config.currentHealth = cars->GetOverridedCharHealth(slot.type, cfg.charHealth);
        config.driverType = slot.type;
        config.shootCd = Random::Range(cfg.charShootCdMin, cfg.charShootCdMax);
        // The difficulty multiplier is baked in here: a configured damage of 10 with a multiplier
        // of 1.5 gives 15 a shot.
        config.shootDamage = DamageMp * cfg.charShootDamage;
        character->SetDriverConfig(config);
        // Shooters start once the camera sees them.
        character->IsVisible = false;

        if (slot.waitForPart) character->WaitForPart = slot.waitForPart;
        if (slot.socket) {
            character->CurrentSocket = slot.socket;
            // The mount receives its configuration before OnGunCreated is called on it.
            slot.socket->GunConfig = cfg;
            slot.socket->OnGunCreated(character);
        }
        if (presets)
            if (std::shared_ptr<Material> mat = presets->GetRandomBotCharColor())
                character->UpdateCharMat(mat);
        _generatedChars.push_back(character);
        // Summed from the health really given out, after any override for the type, so skipped
        // slots do not count: two members of 100 and one of 50 make 250.
        FullHp += config.fullHealth;
    }
}

// Sets each drop on or off explicitly, so one left active in the template is hidden when its roll
// fails. An unforced drop that is neither a gas can nor a money box stays hidden.
void EnemyBase::ShowSupplyDrops() {
    const bool firstLevel = PlayerManager::PlayerLevel() <= 1;
    const RemoteGameConfig& remote = RemoteGameConfig::Current();
    for (const SupDropConfig& s : _supDropConfigs) {
        if (!s.drop) continue;
        bool show = s.forcedDrop && !firstLevel;
        // Each unforced drop draws on its own; nothing at all on the first level.
        if (!firstLevel && !s.forcedDrop) {
            // The chances are percentages: with 25, a roll of 25 or less shows the drop, about one
            // time in four.
            if (s.type == SupDropType::GasCan)
                show = Random::Range(0.f, 100.f) <= remote.BaseCanChance;
            else if (s.type == SupDropType::MoneyBox)
                show = Random::Range(0.f, 100.f) <= remote.BaseMoneyChance;
        }
        s.drop->GetGameObject()->SetActive(show);
    }
}

// Wakes each member once, because IsVisible then excludes it from later passes. The camera is
// looked up anew each frame, and while there is none nobody new starts. A member at a gun mount
// starts together with the mount.
Routine EnemyBase::VisibilityCheck() {
    for (;;) {
        const CameraController* camera = CameraController::Instance();
        for (CarDriverBase* c : _generatedChars) {
            if (!c || c->IsVisible || c->IsDroped()) continue;
            if (!camera || !camera->IsVisibleToCamera(&c->GetTransform())) continue;
            c->IsVisible = true;
            c->StartBehaviour();
            if (CharacterSocketBase* socket = c->CurrentSocket.Get()) socket->StartBehaviour();
        }
        co_await NextFrame();
    }
}

// Damage is applied before CheckBaseChars, so a killing shot ends the encounter within the same
// call. The target flag matters only for parts; a hit on the crew counts without it.
void EnemyBase::EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* listener, GunType gType,
                            bool target) {
    switch (type) {
        case ShootHitType::BaseHit:
            if (!target) return;
            ++hitsTaken;
            CheckPart(pos, gType, listener);
            CheckBaseChars();
            PlayHitFx(pos);
            return;
        case ShootHitType::BaseDriver:
            ++hitsTaken;
            CheckDriver(pos, gType, listener);
            CheckBaseChars();
            return;
        default:
            return;
    }
}

void EnemyBase::CheckPart(glm::vec3 /*pos*/, GunType gType, ShootListener* listener) {
    const float damage = PlayerDamage(gType);
    for (BaseParts& part : _currentParts) {
        ShootCarPartListener* l = part.partShootListener;
        // Parts already at zero health are passed over, so a part is dropped here only by the hit
        // that finishes it.
        if (!l || l != listener || !l->canBeDroped || l->CurrentHp <= 0.f) continue;
        l->OnShotHitted(damage);
        if (l->CurrentHp <= 0.f && part.drop && !part.drop->Droped()) {
            part.drop->DropPart(GetTransform().Position(), false);
            l->IsPartDroped = true;
        }
        return;  // only the first match
    }
}

// The shield is tested at the moment of the hit, so a character becomes open to damage as soon as
// its part is down. The head or body multiplier goes only into the floating number: with damage 20
// and a multiplier of 2 the text shows 40, while OnDriverHit receives 20 and the head flag.
void EnemyBase::CheckDriver(glm::vec3 pos, GunType gType, ShootListener* driverListener) {
    const float damage = PlayerDamage(gType);
    auto* listener = dynamic_cast<ShootDriverListener*>(driverListener);
    CarDriverBase* driver = listener ? listener->Driver() : nullptr;
    if (driver && IsBaseChar(driver)) {
        const float m = listener->IsHead() ? listener->HitMPCharHead() : listener->HitMPChar();
        // Behind a part that still stands the character takes nothing.
        const ShootListener* shield = driver->WaitForPart.Get();
        if (!shield || shield->CurrentHp <= 0.f) {
            driver->OnDriverHit(pos, listener->IsHead(), damage, gType);
            if (driver->IsHelmetOn())
                if (GemsCollect* gems = GemsCollect::Instance()) gems->SpawnTextInWorld(pos, damage * m);
        }
    }
    // Sent for a blocked hit too, in which case the fraction is unchanged.
    RaiseDamaged();
}

void EnemyBase::RaiseDamaged() {
    // An empty crew has no full health to divide by and reports 0. With 250 in full and 100 left
    // the bar gets 0.4.
    lastFill = FullHp > 0.f ? CurrentBaseHP() / FullHp : 0.f;
    OnBaseDamaged.Invoke(lastFill);
}

// A dead member still wearing a helmet is not thrown off yet; a later call does it once the helmet
// is gone.
void EnemyBase::CheckBaseChars() {
    for (CarDriverBase* c : _generatedChars)
        if (c && c->IsDead() && !c->IsHelmetOn() && !c->IsDroped()) c->DropDriver(DriverDropType::Base);
    // A gas can's blast hurts the crew without a hit on them: the bar must hear of it too.
    if (FullHp > 0.f && CurrentBaseHP() / FullHp != lastFill) RaiseDamaged();
    // An empty crew does not count as a dead one, so a base that spawned nobody is not ended from
    // here. The Exit test keeps the ending from being requested twice.
    if (_generatedChars.empty() || !PlacerLink || PlacerLink->CurrentBaseState() == BaseState::Exit) return;
    for (const CarDriverBase* c : _generatedChars)
        if (c && !c->IsDead()) return;
    // Must be set before the state changes, because SetCurrentBaseState reads it to choose the
    // delayed exit.
    PlacerLink->ExitWithDelay = true;
    PlacerLink->SetCurrentBaseState(BaseState::Exit);
}

void EnemyBase::PlayHitFx(glm::vec3 pos) {
    if (!_hitFxLink) return;
    ParticlesPoolObject* fx = nullptr;
    if (!_hitFxPool.empty()) {
        fx = _hitFxPool.back();
        _hitFxPool.pop_back();
    } else {
        fx = MakeHitFx();
        if (!fx) return;
    }
    fx->GetTransform().SetPosition(pos);
    // Entered as busy before it starts, so that the callback's sweep can find it.
    hitFxBusy.push_back(fx);
    // A checked handle only: small enough for the callback to allocate nothing.
    Ref<EnemyBase> self(this);
    fx->OnCreateFromPool([self] {
        if (EnemyBase* b = self.Get()) b->ReclaimHitFx();
    });
}

// Records the new effect and makes both lists large enough for all effects, so moving one between
// them never reallocates. The caller must put the result into one of the two lists.
ParticlesPoolObject* EnemyBase::MakeHitFx() {
    if (!_hitFxLink) return nullptr;
    ParticlesPoolObject* fx = _hitFxLink.Instantiate(GetGameObject());
    if (!fx) return nullptr;
    hitFxAll.push_back(fx);
    hitFxBusy.reserve(hitFxAll.size());
    _hitFxPool.reserve(hitFxAll.size());
    return fx;
}

// Sweeps the whole busy list, not just the effect that called back. A finished entry is
// overwritten by the last one and the index stays put to test the newcomer: with A, B, C busy and
// A done, the list becomes C, B and C is looked at next.
void EnemyBase::ReclaimHitFx() {
    for (size_t i = 0; i < hitFxBusy.size();) {
        ParticlesPoolObject* fx = hitFxBusy[i];
        if (fx->IsLiving()) {
            ++i;
            continue;
        }
        _hitFxPool.push_back(fx);
        hitFxBusy[i] = hitFxBusy.back();
        hitFxBusy.pop_back();
    }
}

}  // namespace lf
