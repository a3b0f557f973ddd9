/*
 * Runs a fight against several bikes that share one controller but are hit, damaged and wrecked
 * separately. CreateCarView parks the views at WaitZ, and OnLevelStarted moves them to their
 * places and then starts their behaviours. Hits come in through EnemyHitted, which has CheckPart
 * or CheckDriver find the bike owning the listener that was hit, then calls CheckCarHp to wreck
 * whatever is finished. The encounter's end is reported to LevelManager only by the call that
 * brings the last bike down.
 */
#include "vehicles/CarEnemyBike.h"

#include "core/LevelManager.h"
#include "crews/CarDriverBase.h"
#include "crews/CarViewBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/road/LaneRunner.h"
#include "platform/tween/TweenService.h"
#include "road/FakeDrop.h"
#include "vehicles/CarEnemy.h"

namespace lf {

// Gives null for an index past the end, an empty slot or a view that is not a CarViewBase, so
// callers must test the result.
CarViewBase* CarEnemyBike::BikeView(size_t i) const {
    return i < CurrentCarView.size() ? dynamic_cast<CarViewBase*>(CurrentCarView[i]) : nullptr;
}

// With three offsets and five bikes, bikes 3 and 4 both take offset 2 and so share a place. An
// empty list puts each bike at the controller's origin.
glm::vec3 CarEnemyBike::OffsetFor(size_t i) const {
    if (bikesLocalOffset.empty()) return glm::vec3(0.f);
    return i < bikesLocalOffset.size() ? bikesLocalOffset[i] : bikesLocalOffset.back();
}

void CarEnemyBike::CreateCarView(const std::vector<Template<VehicleView>>& viewLinks,
                                 const CarHealth& config) {
    CarBase::CreateCarView(viewLinks, config);
    // The bikes wait behind the player car until their turn.
    for (VehicleView* view : CurrentCarView) {
        if (!view) continue;
        glm::vec3 p = view->GetTransform().LocalPosition();
        p.z = WaitZ;
        view->GetTransform().SetLocalPosition(p);
    }
}

void CarEnemyBike::CleanCars() {
    // The arrival callbacks use the views, so the tween is killed before the base class cleans
    // them up.
    arrival.Kill();
    hitFx.Clear();
    CarBase::CleanCars();
}

void CarEnemyBike::OnLevelStarted(float delay, bool firstCar) {
    hitFx.Prewarm(_hitFxLink, &GetTransform(), hitFxPrewarm);
    // The first callback runs when the ride ends, the second when it starts. Crews of the level's
    // first encounter hold still until the bikes have arrived, while crews of later encounters act
    // from the start of the ride.
    Arrive(
        [this, firstCar] {
            for (size_t i = 0; i < BikeCount(); ++i) {
                CarViewBase* view = BikeView(i);
                if (!view || view->IsCarDestroyed()) continue;
                view->StartBehaviour();
                if (firstCar) view->StartCharBehaviours();
            }
        },
        [this, firstCar] {
            // CarManager hides the views when it creates the encounter, so they have to be shown
            // here.
            EnableViews(true);
            if (firstCar) return;
            for (size_t i = 0; i < BikeCount(); ++i)
                if (CarViewBase* view = BikeView(i)) view->StartCharBehaviours();
        },
        delay);
}

void CarEnemyBike::Arrive(std::function<void()> onComplete, std::function<void()> onStart, float delay) {
    TweenService& tweens = TweenService::Get();
    for (size_t i = 0; i < CurrentCarView.size(); ++i) {
        VehicleView* view = CurrentCarView[i];
        if (!view) continue;
        view->CancelTweens();
        // OutBack carries each bike a little past its place before it settles back.
        tweens.LocalMove(view->GetGameObject(), OffsetFor(i), ArriveSeconds)
            .SetEase(Ease::OutBack)
            .SetDelay(delay);
    }
    arrival.Kill();
    // One timer stands for the whole group: it has the same length and delay as the moves, so with
    // a delay of 1 the completion callback comes 4 seconds after this call.
    arrival =
        tweens.DelayedCall(ArriveSeconds, std::move(onComplete)).SetDelay(delay).SetTarget(GetGameObject());
    if (onStart) arrival.OnStart(std::move(onStart));
}

void CarEnemyBike::EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* listener, GunType gunType,
                               bool target) {
    switch (type) {
        case ShootHitType::CarHit:
            // Part hits count only when they are on target, while crew hits below need just an
            // active encounter.
            if (!IsCarActive || !target) return;
            CheckPart(pos, gunType, listener);
            CheckCarHp();
            PlayHitFx(pos, listener);
            break;
        case ShootHitType::CarDriver:
            if (!IsCarActive) return;
            CheckDriver(pos, gunType, listener);
            CheckCarHp();
            break;
        default:
            break;
    }
}

// Finds the bike owning the hit part and damages both. With a base damage of 10 and a part
// multiplier of 1.5, the part is passed 10 and the bike 15. The search stops at the first owner,
// so one hit never damages two bikes.
void CarEnemyBike::CheckPart(glm::vec3 pos, GunType gType, ShootListener* listener) {
    if (!listener) return;
    const float damage = CarEnemy::HitDamage(gType);
    for (size_t i = 0; i < BikeCount(); ++i) {
        CarViewBase* view = BikeView(i);
        if (!view || view->IsCarDestroyed()) continue;
        bool owns = false;
        float m = 1.f;
        for (const CarParts& p : view->CurrentParts()) {
            ShootCarPartListener* part = p.partShootListener;
            if (!part || part != listener) continue;
            owns = true;
            // A part that refuses the hit still belongs to this bike: the part is spared, and the
            // bike takes the base damage with the multiplier left at 1.
            if (!part->AcceptsHit()) continue;
            part->OnShotHitted(damage);
            m = part->HitMPPart();
            // The flag makes a part drop once, even if further hits land after its health is gone.
            if (part->CurrentHp <= 0.f && !part->IsPartDroped) {
                if (p.drop) p.drop->DropPart(GetTransform().Position(), false);
                part->IsPartDroped = true;
            }
            break;
        }
        if (!owns) continue;
        view->DamageCar(damage * m);
        CarEnemy::SpawnDamageText(pos, damage * m);
        return;
    }
}

void CarEnemyBike::CheckDriver(glm::vec3 pos, GunType gType, ShootListener* driverListener) {
    auto* listener = dynamic_cast<ShootDriverListener*>(driverListener);
    CarDriverBase* driver = listener ? listener->Driver() : nullptr;
    if (!driver) return;
    for (size_t i = 0; i < BikeCount(); ++i) {
        CarViewBase* view = BikeView(i);
        if (!view || view->IsCarDestroyed() || !view->IsThisCarCharacter(driver)) continue;
        const float m = listener->IsHead() ? listener->HitMPCharHead() : listener->HitMPChar();
        // Shielded until the part it waits behind is shot off.
        if (const ShootListener* shield = driver->WaitForPart.Get(); shield && shield->CurrentHp > 0.f)
            return;
        // The driver gets the unmultiplied damage along with the head flag; the multiplier m
        // applies only to what the bike loses.
        const float damage = CarEnemy::HitDamage(gType);
        driver->OnDriverHit(pos, listener->IsHead(), damage, gType);
        // Asked after OnDriverHit, so the helmet's state following this hit decides whether the
        // bike loses health too.
        if (driver->IsHelmetOn()) {
            view->DamageCar(damage * m);
            CarEnemy::SpawnDamageText(pos, damage * m);
        }
        return;
    }
}

void CarEnemyBike::CheckCarHp() {
    // Without this return, a late hit on a finished group would report the end of the encounter
    // again.
    if (IsAllCarsDestroyed()) return;
    for (size_t i = 0; i < BikeCount(); ++i) {
        CarViewBase* view = BikeView(i);
        if (!view || view->IsCarDestroyed()) continue;
        view->CheckCarChars();
        // Zero damage changes nothing and serves to ask whether health has run out. Health is
        // tested before the driver, so a bike that has lost both is wrecked with the Car drop
        // type.
        if (view->DamageCar(0.f))
            WreckBike(*view, DriverDropType::Car);
        else if (view->IsDriverDead())
            WreckBike(*view, DriverDropType::Driver);
    }
    if (!IsAllCarsDestroyed()) return;
    // The last bike is down: the encounter is over, once.
    if (laneRunner) laneRunner->Follow = false;
    if (LevelManager* levels = LevelManager::Instance()) levels->CheckCurrentEnemyCar(false);
}

void CarEnemyBike::WreckBike(CarViewBase& view, DriverDropType dropType) {
    view.DestroyCar();
    view.DropAllParts(false, false);
    view.DropCharacters(dropType);
    view.StopBehaviour();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::Crush, false, view.GetTransform().Position());
    VibroController::PlayVibro(HapticPattern::HeavyImpact);
}

// Picks what the effect moves with: the parent of the driver's transform for a crew hit, the
// listener's grandparent for a part hit, or its parent if there is no grandparent. Anything else
// falls back to the controller's own transform.
Transform* CarEnemyBike::FxParentFor(ShootListener* listener) {
    if (auto* driverListener = dynamic_cast<ShootDriverListener*>(listener)) {
        if (CarDriverBase* driver = driverListener->Driver())
            if (Transform* parent = driver->GetTransform().Parent()) return parent;
    } else if (listener) {
        if (Transform* parent = listener->GetTransform().Parent())
            return parent->Parent() ? parent->Parent() : parent;
    }
    return &GetTransform();
}

void CarEnemyBike::PlayHitFx(glm::vec3 pos, ShootListener* listener) {
    hitFx.Play(_hitFxLink, FxParentFor(listener), pos);
}

void CarEnemyBike::Update() { hitFx.Recycle(); }

}  // namespace lf
