/*
 * Builds a vehicle's mounted contents from its config, then passes events on to them until the car
 * is cleaned up. OnCarCreated sets health and the damage multiplier first, because crew, supply
 * drops, paint and thorns are set up from them or after them. The spawned crew list is the shared
 * state: start, stop, drop and cleaning calls walk it and reach gun mounts through each
 * character's socket. Blowing the car apart marks parts as gone and lets the body fly last, with
 * the leftovers attached. CleanCarView later brings detached pieces back under the view.
 */
#include "crews/CarViewBase.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/RemoteGameConfig.h"
#include "crews/CarDriverBase.h"
#include "crews/CarDriverRoofJumper.h"
#include "crews/EnemyCarGunBase.h"
#include "crews/CharacterSocketBase.h"
#include "crews/ShootCarPartListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "road/FakeDrop.h"
#include "road/PresetManager.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarPlayer.h"

namespace lf {

namespace {

// The template itself or one of its numbered paint copies ("BotPaint", "BotPaint_3"), so a view
// can be repainted again and again.
bool IsPaintOf(const Material& m, const std::string& templateName) {
    const std::string& name = m.Name();
    if (name == templateName) return true;
    // The size test demands at least one character after the underscore: for the template
    // "BotPaint" (8 letters), "BotPaint_" has 9 and is refused, while "BotPaint_3" has 10 and goes
    // on to the digit test. "BotPainter" fails on the missing underscore.
    if (name.size() <= templateName.size() + 1 || name.compare(0, templateName.size(), templateName) != 0 ||
        name[templateName.size()] != '_')
        return false;
    return std::all_of(name.begin() + static_cast<long>(templateName.size()) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The handler captures this, so the subscription must not outlast the enabled state; OnDisable
// drops it.
void CarViewBase::OnEnable() {
    playerDeadSubscription = CarPlayer::OnPlayedDead.Subscribe([this] { OnPlayedDead(); });
}

void CarViewBase::OnDisable() {
    playerDeadSubscription.Reset();
}

float CarViewBase::ShotCd() const {
    return Random::Range(CurrentCarConfig.gunShootCdMin, CurrentCarConfig.gunShootCdMax);
}

// Thorns and difficulty multiply: a pushDamage of 10 with a thorns factor of 1.5 and a DamageMp of
// 2 gives 30. Without thorns the factor is 1.
float CarViewBase::PushDamage() const {
    const float thorns = IsThornsOn ? RemoteGameConfig::Current().ThornsDamageMp : 1.f;
    return CurrentCarConfig.pushDamage * thorns * DamageMp;
}

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds are reversed.
void CarViewBase::SetCurrentCarHP(float value) {
    currentHp = std::clamp(value, 0.f, std::max(FullCarHp(), 0.f));
}

// The listener's flag decides when there is a listener, whatever the drop says. Without one the
// drop is asked, and a part with neither counts as gone, so the blow-up code skips it.
bool CarViewBase::IsPartDropped(const CarParts& part) {
    if (part.partShootListener) return part.partShootListener->IsPartDroped;
    return !part.drop || part.drop->Droped();
}

// The order matters: FullCarHp reads the config in this class, and SpawnCharacters multiplies crew
// damage by DamageMp, so both must be set before the crew exists. IsThornsOn is cleared here
// because ChooseThorns can only turn it on.
void CarViewBase::OnCarCreated(const CarHealth& config) {
    CurrentCarConfig = config;
    currentHp = FullCarHp();
    IsThornsOn = false;
    DamageMp = RemoteGameConfig::Current().EnemyDamageMultiplier(PlayerManager::DifficultyLevelsComplete());

    SpawnCharacters(config);
    for (EnemyCarGunBase* turret : carGuns)
        if (turret) turret->OnCarCreated(this);
    ConnectParts(config);

    ChooseSupplyDrops();
    ChangeCarColor();
    ChooseThorns();
}

// Fills the crew list in slot order. A slot that yields no character is skipped rather than stored
// as null, so list positions need not match slot positions. The list is emptied before the manager
// check, so without a CarManager the view ends up with no crew.
void CarViewBase::SpawnCharacters(const CarHealth& config) {
    _generatedChars.clear();
    CarManager* cars = CarManager::Instance();
    if (!cars) return;  // nothing to spawn from
    PresetManager* presets = PresetManager::Instance();
    for (const CarCharSlot& slot : charSlots) {
        // A rolled slot is filled only if the manager's roll for that character type came out
        // positive; other slots don't depend on a roll.
        if (slot.rolled && !cars->RolledChar(slot.type)) continue;
        const Template<CarDriverBase> link = cars->GetDriverLinkByType(slot.type);
        Transform* parent = slot.carSlot ? slot.carSlot : &GetTransform();
        CarDriverBase* character = link ? link.Instantiate(parent) : nullptr;
        if (!character) continue;
        character->PrepareHitEffects();  // now, with the level, not on the first hit in the fight
        Transform& t = character->GetTransform();
        t.SetLocalPosition(glm::vec3(0.f));
        t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        t.SetLocalScale(glm::vec3(1.f));
        character->ConnectedToCar = this;

        CarDriverConfig cfg;
        cfg.driverType = slot.type;
        cfg.fullHealth = cfg.currentHealth = cars->GetOverridedCharHealth(slot.type, config.charHealth);
        // Drawn once per character, so crew members of one car get different rhythms. The damage
        // below has the difficulty multiplier baked in, so changing DamageMp after the spawn does
        // not alter this figure.
        cfg.shootCd = Random::Range(config.charShootCdMin, config.charShootCdMax);
        cfg.shootDamage = DamageMp * config.charShootDamage;
        cfg.OnBase = false;
        character->SetDriverConfig(cfg);

        if (slot.waitForPart) character->WaitForPart = slot.waitForPart;
        if (slot.socket) {
            character->CurrentSocket = slot.socket;
            slot.socket->OnCarCreated(this, character);
        }
        if (presets)
            if (std::shared_ptr<Material> mat = presets->GetRandomBotCharColor())
                character->UpdateCharMat(mat);
        _generatedChars.push_back(character);
    }
}

void CarViewBase::ConnectParts(const CarHealth& config) {
    for (CarParts& part : currentParts) {
        if (part.drop) part.drop->ConnectedToCar = this;
        // Roofs and supply drops pick their own health.
        if (part.partShootListener) part.partShootListener->SetListenerHP(config.carPartHP);
    }
}

// Picks at most one random supply drop for this view. Forced drops stay outside the counts, the
// draw and the no-repeat rule; they depend on the player's level alone.
void CarViewBase::ChooseSupplyDrops() {
    const RemoteGameConfig& remote = RemoteGameConfig::Current();
    const bool suppliesOpen = PlayerManager::PlayerLevel() > 1;

    int gasCans = 0;
    int moneyBoxes = 0;
    for (const SupDropConfig& c : _supDropConfigs) {
        if (c.forcedDrop) continue;
        gasCans += c.type == SupDropType::GasCan;
        moneyBoxes += c.type == SupDropType::MoneyBox;
    }

    // Compared with what the previous view got before this choice overwrites it, so neither kind
    // comes twice in a row.
    const SupDropType previous = PreviousSupDropType;
    SupDropType chosen = SupDropType::None;
    const float gasChance =
        CurrentCarType() == CarType::BikeOne ? remote.GasCanBikeChance : remote.GasCanChance;
    // The gas can is rolled first and money only if it fails, so the money chance applies to what
    // is left. With chances of 30 and 50 and both kinds available, money comes in about 35 % of
    // cases (0.7 x 0.5).
    if (Random::Range(0.f, 100.f) <= gasChance && gasCans > 0 && previous != SupDropType::GasCan)
        chosen = SupDropType::GasCan;
    if (chosen == SupDropType::None && Random::Range(0.f, 100.f) <= remote.MoneyDropChance &&
        moneyBoxes > 0 && previous != SupDropType::MoneyBox)
        chosen = SupDropType::MoneyBox;

    // Sets each drop's state, not just the chosen one's, so a drop left active in the scene is
    // hidden unless it is forced and supplies are open.
    for (const SupDropConfig& c : _supDropConfigs)
        if (c.drop) c.drop->GetGameObject()->SetActive(c.forcedDrop && suppliesOpen);

    // Recording None lifts the no-repeat rule: after a view without a random drop, the next one
    // may get either kind.
    if (!suppliesOpen || chosen == SupDropType::None) {
        PreviousSupDropType = SupDropType::None;
        return;
    }
    PreviousSupDropType = chosen;
    const int candidates = chosen == SupDropType::GasCan ? gasCans : moneyBoxes;
    int pick = Random::Range(0, candidates);
    // Counts pick down over the matching entries: with three gas cans and a pick of 1, the first
    // match lowers it to 0 and the second is switched on.
    for (const SupDropConfig& c : _supDropConfigs) {
        if (c.forcedDrop || c.type != chosen) continue;
        if (pick-- == 0) {
            if (c.drop) c.drop->GetGameObject()->SetActive(true);
            break;
        }
    }
}

// A view without thorn objects never turns thorns on, so its PushDamage stays free of the thorns
// factor. The objects are set in both outcomes, which hides thorns that were active in the scene.
void CarViewBase::ChooseThorns() {
    const RemoteGameConfig& remote = RemoteGameConfig::Current();
    if (PlayerManager::PlayerLevel() >= remote.ThornsLevelOpen && !allThorns.empty() &&
        Random::Range(0.f, 100.f) < remote.ThornsChance)
        IsThornsOn = true;
    for (GameObject* thorn : allThorns)
        if (thorn) thorn->SetActive(IsThornsOn);
}

// Works on a copy of each renderer's material list and writes it back only if a slot matched. For
// a later repaint to find the slot again, the paint must bear the template's name or a numbered
// copy of it.
void CarViewBase::ReplacePaint(const std::shared_ptr<Material>& templateMat,
                               const std::shared_ptr<Material>& paint) {
    if (!templateMat || !paint) return;
    for (MeshRenderer* r : changeCarMatsHere) {
        if (!r) continue;
        std::vector<std::shared_ptr<Material>> mats = r->Materials();
        bool changed = false;
        for (auto& m : mats) {
            if (m && IsPaintOf(*m, templateMat->Name())) {
                m = paint;
                changed = true;
            }
        }
        if (changed) r->SetMaterials(std::move(mats));
    }
}

void CarViewBase::UpdateCharAnimations() {
    for (CarDriverBase* c : _generatedChars)
        if (c) c->SetDriveType(c->CurrentDriverConfig.driverType);
}

// Prefers the roster's figure, since one car there may consist of more than this view. The
// fallback returns 0 when full health is 0, which avoids dividing by it.
float CarViewBase::HpProgress(bool isBot) const {
    if (const CarManager* cars = CarManager::Instance()) {
        const CarBase* car = isBot ? cars->CurrentCarEnemy() : cars->CurrentCarPlayer();
        if (car) return cars->GetCurrentHpProgress(isBot);
    }
    // No roster car to ask (a view on its own): this view is the whole car.
    const float full = FullCarHp();
    return full > 0.f ? CurrentCarHP() / full : 0.f;
}

void CarViewBase::RaiseCarDamaged(bool isBot) const {
    if (!IsDestoyed) OnCarDamaged.Invoke(isBot, HpProgress(isBot));
}

// Health changes before the event, so listeners get the fraction after the hit. The false flag
// reports a non-bot car; enemy views override this method to send true.
bool CarViewBase::DamageCar(float damage) {
    SetCurrentCarHP(CurrentCarHP() - damage);
    RaiseCarDamaged(false);
    return CurrentCarHP() <= 0.f;
}

// The health fraction doubles as the grey level: 50 of 100 gives a smoke colour of 0.5, and 20 of
// 100 gives 0.2 and the sparks as well. At 0 health the smoke keeps its last colour. Without a
// smoke system the method returns before it reaches the sparks.
void CarViewBase::UpdateDamageEffects() {
    if (!smoke) return;
    const float full = static_cast<float>(CurrentCarConfig.maxHp);
    const float hp = CurrentCarHP();
    const float f = full > 0.f ? hp / full : 0.f;
    if (f < 0.9f && hp > 0.f) {
        if (!smoke->GetGameObject()->ActiveSelf()) smoke->GetGameObject()->SetActive(true);
        smoke->StartColor = glm::vec4(f, f, f, 1.f);
    }
    if (f < 0.25f && sparks && !sparks->GetGameObject()->ActiveSelf())
        sparks->GetGameObject()->SetActive(true);
}

bool CarViewBase::IsDriverDead() const {
    return std::any_of(_generatedChars.begin(), _generatedChars.end(),
                       [](const CarDriverBase* c) { return c && c->IsDriver() && c->IsDead(); });
}

// The IsDroped test lets this be called repeatedly without dropping the same body twice.
void CarViewBase::CheckCarChars() {
    for (CarDriverBase* c : _generatedChars)
        if (c && !c->IsHelmetOn() && c->IsDead() && !c->IsDroped()) c->DropDriver(DriverDropType::Driver);
}

// Takes the whole crew, alive or dead and with or without helmets, unlike CheckCarChars. The flag
// is set on each character's config even if DropDriver itself did nothing.
void CarViewBase::DropCharacters(DriverDropType type) {
    for (CarDriverBase* c : _generatedChars) {
        if (!c) continue;
        c->DropDriver(type);
        c->CurrentDriverConfig.IsDroped = true;
    }
}

void CarViewBase::StartCharBehaviours() {
    for (CarDriverBase* c : _generatedChars)
        if (c) c->StartBehaviour();
}

// Gun mounts are reached through the crew, so a mount whose character is dead stays idle.
// StopBehaviour and OnPlayedDead have no such test and reach the mounts of dead crew too.
void CarViewBase::StartBehaviour() {
    for (auto it = _generatedChars.rbegin(); it != _generatedChars.rend(); ++it) {
        CarDriverBase* c = *it;
        CharacterSocketBase* socket = c ? c->CurrentSocket.Get() : nullptr;
        if (socket && !c->IsDead()) socket->StartBehaviour();
    }
    for (EnemyCarGunBase* turret : carGuns)
        if (turret) turret->StartBehaviour();
}

void CarViewBase::StopBehaviour() {
    for (auto it = _generatedChars.rbegin(); it != _generatedChars.rend(); ++it)
        if (CharacterSocketBase* socket = *it ? (*it)->CurrentSocket.Get() : nullptr) socket->StopBehaviour();
}

void CarViewBase::OnPlayedDead() {
    for (auto it = _generatedChars.rbegin(); it != _generatedChars.rend(); ++it)
        if (CharacterSocketBase* socket = *it ? (*it)->CurrentSocket.Get() : nullptr) socket->OnPlayedDead();
    for (EnemyCarGunBase* turret : carGuns)
        if (turret) turret->OnPlayedDead();
}

void CarViewBase::CheckForRoofJumper() {
    for (CarDriverBase* c : _generatedChars) {
        if (!c || c->IsDroped() || c->CurrentDriverConfig.driverType != AnimationType::RoofJumper) continue;
        // A character can carry the roof jumper type without being that class; the cast then gives
        // null and the search moves on.
        auto* jumper = dynamic_cast<CarDriverRoofJumper*>(c);
        // One already in the air is on its way; the next timer sends the next one.
        if (!jumper || jumper->IsJumping() || jumper->HasLanded()) continue;
        jumper->Jump();
        return;
    }
}

bool CarViewBase::IsThisCarCharacter(const CarDriverBase* driver) const {
    return driver &&
           std::find(_generatedChars.begin(), _generatedChars.end(), driver) != _generatedChars.end();
}

GameObject* CarViewBase::CreateBlowFx(const Template<GameObject>& flowLink, glm::vec3 position) {
    Transform* parent = partsRoot ? partsRoot : &GetTransform();
    GameObject* fx = flowLink ? flowLink.Instantiate(parent, false) : nullptr;
    if (!fx) return nullptr;
    fx->GetTransform().SetPosition(position);
    fx->SetActive(true);
    return fx;
}

// A killed driver takes precedence: isPlayer matters only when the car itself was destroyed.
void CarViewBase::DropAllParts(bool isDriverKilled, bool isPlayer) {
    if (isDriverKilled)
        DriverKilled();
    else
        CarDestroyed(isPlayer);
}

// Hidden objects are also moved under the body, so they leave with it. Callers run this before the
// body's own DropPart.
void CarViewBase::HideOnBlow() {
    Transform* body = carCaseRoot ? &carCaseRoot->GetTransform() : nullptr;
    for (Transform* t : disableOnBlow) {
        if (!t) continue;
        t->GetGameObject()->SetActive(false);
        if (body) t->SetParent(body, true);
    }
}

// Splits the remaining parts into those that fly alone and those that ride on the body. The
// animator goes first so that it no longer poses the pieces.
void CarViewBase::CarDestroyed(bool isPlayer) {
    if (carAnimator) carAnimator->SetEnabled(false);

    std::vector<FakeDrop*> loose;
    loose.reserve(currentParts.size());
    for (CarParts& part : currentParts) {
        if (IsPartDropped(part)) continue;
        // Marked before anything moves, so IsPartDropped reports the part as gone from here on.
        // The body is kept out of the loose list because it is dropped separately at the end.
        if (part.partShootListener) part.partShootListener->IsPartDroped = true;
        if (part.drop && part.drop != carCaseRoot) loose.push_back(part.drop);
    }

    int count = static_cast<int>(loose.size());
    // The cast rounds down: 10 loose parts at a factor of 0.55 give 5, and a single loose part
    // gives 0 and stays with the body.
    if (!isPlayer) count = static_cast<int>(static_cast<float>(count) * Random::Range(0.4f, 0.7f));

    const glm::vec3 center = GetTransform().Position();
    Transform* body = carCaseRoot ? &carCaseRoot->GetTransform() : nullptr;
    // The pieces that don't fly on their own ride off with the body.
    for (int i = static_cast<int>(loose.size()) - 1; i >= 0; --i) {
        // While count lasts, a random part flies and leaves the list, so the list shrinks in step
        // with i. With 5 parts and a count of 2, the turns i = 4 and 3 throw two, and i = 2, 1, 0
        // attach exactly the three left.
        if (count > 0) {
            const int pick = Random::Range(0, static_cast<int>(loose.size()));
            FakeDrop* drop = loose[pick];
            if (!drop->IsDetached()) drop->DropPart(center, true);
            loose.erase(loose.begin() + pick);
            --count;
        } else if (i < static_cast<int>(loose.size()) && body) {
            loose[i]->GetTransform().SetParent(body, true);
        }
    }

    HideOnBlow();
    if (carCaseRoot) carCaseRoot->DropPart(center, true);
}

// No part flies alone here: the listeners' objects are attached to the body and marked as gone,
// then the body goes off in one piece.
void CarViewBase::DriverKilled() {
    if (carAnimator) carAnimator->SetEnabled(false);
    Transform* body = carCaseRoot ? &carCaseRoot->GetTransform() : nullptr;
    for (CarParts& part : currentParts) {
        if (IsPartDropped(part)) continue;
        if (part.partShootListener) {
            if (body) part.partShootListener->GetTransform().SetParent(body, true);
            part.partShootListener->IsPartDroped = true;
        }
    }
    HideOnBlow();
    if (carCaseRoot) carCaseRoot->DropPart(GetTransform().Position(), true);
}

// Detached parts return under the root before CleanDrop runs on them. The crew list is not emptied
// here; the next SpawnCharacters does that.
void CarViewBase::CleanCarView() {
    Transform* root = partsRoot ? partsRoot : &GetTransform();
    for (CarParts& part : currentParts) {
        if (part.drop) {
            if (part.drop->IsDetached()) part.drop->GetTransform().SetParent(root, true);
            part.drop->CleanDrop();
        }
        if (part.partShootListener) part.partShootListener->CleanListener();
    }
    // The body flies off on its own when the car is finished: bring it back too, or it outlives
    // the view at the scene's root with the pieces that rode off on it.
    if (carCaseRoot) {
        if (carCaseRoot->IsDetached()) carCaseRoot->GetTransform().SetParent(root, true);
        carCaseRoot->CleanDrop();
    }
    for (auto it = _generatedChars.rbegin(); it != _generatedChars.rend(); ++it) {
        CarDriverBase* c = *it;
        if (!c) continue;
        c->OnCleanDriver();
        // A character without a parent would stay in the scene after the view is gone, so it is
        // taken back under the view.
        if (!c->GetTransform().Parent()) c->GetTransform().SetParent(&GetTransform(), true);
        if (CharacterSocketBase* socket = c->CurrentSocket.Get()) socket->CleanCarView();
    }
    for (EnemyCarGunBase* turret : carGuns)
        if (turret) turret->CleanCarView();
}

}  // namespace lf
