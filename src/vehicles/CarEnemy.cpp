/*
 * Runs an enemy car's fight as a loop: it drives up, waits out a random cooldown, swerves at the
 * player, then drives back and begins again. PushRoutine does the timing and ends in Push, whose
 * tween looks for contact; hit or miss, ArriveBack follows and starts the next routine. Shots
 * enter through EnemyHitted, which passes them to the part or driver check and then lets
 * CheckCarHp decide whether the car is lost. A lost car leaves the loop because its tweens are
 * cancelled and its routine is stopped.
 */
#include "vehicles/CarEnemy.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "core/LevelSummary.h"
#include "core/PlayerManager.h"
#include "crews/CarDriverBase.h"
#include "crews/CarViewBase.h"
#include "crews/ShootCarPartListener.h"
#include "crews/ShootDriverListener.h"
#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "feedback/VibroController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/road/LaneRunner.h"
#include "platform/tween/TweenService.h"
#include "road/FakeDrop.h"
#include "ui/GemsCollect.h"
#include "ui/MainScreen.h"
#include "vehicles/CameraController.h"
#include "vehicles/CarManager.h"
#include "weapons/GunConfig.h"
#include "weapons/GunsManager.h"

namespace lf {

namespace {

bool IsFirstLevel() {
    return PlayerManager::PlayerLevel() == 1;
}

void PlaySound(std::string_view key, bool isChop, glm::vec3 at) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(key, isChop, at);
}

}  // namespace

CarViewBase* CarEnemy::EnemyView() const {
    // Null both when there is no view and when the view is of another type, so callers need a
    // single test.
    return dynamic_cast<CarViewBase*>(MainCarView());
}

float CarEnemy::HitDamage(GunType type) {
    GunsManager* guns = GunsManager::Instance();
    const GunConfig* config = guns ? guns->GetGunConfigByType(type) : nullptr;
    // Without a guns manager or a config for the gun, the hit is worth 0 damage.
    return config ? config->HitDamage() : 0.f;
}

void CarEnemy::CreateCarView(const Template<VehicleView>& carViewLink, const CarHealth& config) {
    CarBase::CreateCarView(carViewLink, config);
    PlaceWaiting();
}

void CarEnemy::CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config) {
    CarBase::CreateCarView(viewLinks, config);
    PlaceWaiting();
}

// Parks the car by two separate values, X on the lane runner and z on the view's local position.
// Arrive later tweens the same two to zero.
void CarEnemy::PlaceWaiting() {
    if (laneRunner) laneRunner->X = WaitX;
    if (VehicleView* view = MainCarView()) {
        glm::vec3 p = view->GetTransform().LocalPosition();
        p.z = WaitZ;
        view->GetTransform().SetLocalPosition(p);
    }
}

void CarEnemy::OnJumperCD() {
    if (CarViewBase* view = EnemyView()) view->CheckForRoofJumper();
}

void CarEnemy::CleanCars() {
    // Stopped first, since the routine keeps a pointer to the view that is about to be destroyed.
    StopRoutine(pushRoutine);
    if (VehicleView* view = MainCarView()) view->CancelTweens();
    // The effects were prewarmed with the view's transform, so they are cleared while the view
    // still exists.
    hitFx.Clear();
    CarBase::CleanCars();
}

void CarEnemy::OnLevelStarted(float delay, bool firstCar) {
    ReserveRoutines(8);  // its pushes start once it has arrived, in the fight
    if (VehicleView* view = MainCarView()) hitFx.Prewarm(_hitFxLink, &view->GetTransform(), hitFxPrewarm);
    Arrive(
        [this, firstCar] {
            // The first car starts its behaviours only once it has arrived. Later cars start them
            // as the drive begins, in the second callback, and on arrival only check for a roof
            // jumper.
            if (firstCar) {
                if (CarViewBase* view = EnemyView()) {
                    view->StartBehaviour();
                    view->StartCharBehaviours();
                }
            } else {
                OnJumperCD();
            }
            StartPushRoutine();
        },
        [this, firstCar] {
            EnableViews(true);
            if (!firstCar) {
                if (CarViewBase* view = EnemyView()) {
                    view->StartBehaviour();
                    view->StartCharBehaviours();
                }
            }
        },
        delay);
}

void CarEnemy::Arrive(std::function<void()> onComplete, std::function<void()> onStart, float delay) {
    if (IsFirstLevel()) {
        // PushRoutine shows this hint shortly before a push; each new drive up, including the
        // return after a push, takes it down.
        if (MainScreen* main = MainScreen::Find()) main->HideDodgeHint();
    }
    VehicleView* view = MainCarView();
    if (!view) return;
    Transform& t = view->GetTransform();
    // A push or rocket shake that was cut short can leave the view partly turned, so it is
    // straightened before the drive.
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Starts from the current X: after a swerve that made contact at 3, say, the car eases from 3
    // back to 0.
    const float x = laneRunner ? laneRunner->X : 0.f;
    view->CancelTweens();
    pushing = false;
    GameObject* go = view->GetGameObject();
    TweenService& tweens = TweenService::Get();
    tweens.LocalMoveZ(go, 0.f, ArriveSeconds).SetEase(Ease::OutBack).SetDelay(delay);
    LaneRunner* runner = laneRunner;
    Tween side = tweens
                     .Value(x, 0.f, ArriveSeconds,
                            [runner](float v) {
                                if (runner) runner->X = v;
                            })
                     .SetEase(Ease::OutBack)
                     .SetDelay(delay)
                     .SetTarget(go)
                     .OnComplete([this, onComplete = std::move(onComplete)] {
                         // Runs after every arrival, so the camera target is set again after each
                         // push as well.
                         if (CameraController* camera = CameraController::Instance()) {
                             VehicleView* v = MainCarView();
                             camera->SetFollowTarget(v ? &v->GetTransform() : nullptr);
                         }
                         if (onComplete) onComplete();
                     });
    if (onStart) side.OnStart(std::move(onStart));
}

void CarEnemy::ArriveBack() {
    // No start callback is passed, because the car is already visible and its behaviours were
    // started on the first arrival.
    Arrive(
        [this] {
            OnJumperCD();
            StartPushRoutine();
        },
        {}, 0.f);
}

void CarEnemy::StartPushRoutine() {
    // Keeps at most one routine per car; two would push on overlapping cooldowns.
    StopRoutine(pushRoutine);
    pushRoutine = StartRoutine(PushRoutine());
}

// One run covers a single cooldown and a single push, then ends; the loop goes on only when
// ArriveBack starts a new run. The view pointer is held across the waits, so the routine must be
// stopped before the view is destroyed.
Routine CarEnemy::PushRoutine() {
    CarViewBase* view = EnemyView();
    if (!view) co_return;
    // The cooldown splits into 70% quiet and 30% warning. With c = 4, the hint and attack sound
    // come after 2.8 seconds and the push after another 1.2.
    const float c = Random::Range(view->PushCdMin(), view->PushCdMax());
    pushCycle = c;
    pushCdTimer = 0.f;
    const CameraController* camera = CameraController::Instance();
    if (camera && camera->ActionCameraEnabled) {
        // The side is an even chance. ZeroPoint flips on each run, so one cycle drifts away from 0
        // and the next drifts back; with c = 4 the drift takes 2 seconds and is over before the
        // warning.
        const float s = Random::Range(0.f, 100.f) <= 50.f ? ActionCameraShift : -ActionCameraShift;
        TweenService::Get()
            .LocalMoveZ(view->GetGameObject(), ZeroPoint ? s : 0.f, c * 0.5f)
            .SetEase(Ease::InOutSine);
        ZeroPoint = !ZeroPoint;
    }
    // Sums of frame steps fall a hair short of round numbers: allow for it.
    constexpr float slack = 1e-4f;
    while (pushCdTimer + slack < 0.7f * c) {
        co_await NextFrame();
        pushCdTimer += Time::DeltaTime();
    }
    if (IsFirstLevel()) {
        if (MainScreen* main = MainScreen::Find()) main->ShowDodgeHint();
    }
    // The timer restarts so that the warning phase is measured on its own.
    pushCdTimer = 0.f;
    PlaySound(view->CurrentCarType() == CarType::PoliceCarOne ? SoundKeys::AttackPolice : SoundKeys::Attack,
              false, view->GetTransform().Position());
    while (pushCdTimer + slack < 0.3f * c) {
        co_await NextFrame();
        pushCdTimer += Time::DeltaTime();
    }
    Push(PushSeconds, PushReach);
}

void CarEnemy::Push(float duration, float reach) {
    // Returning here also ends the loop, since no ArriveBack follows.
    if (IsAllCarsDestroyed()) return;
    VehicleView* view = MainCarView();
    if (!view) return;
    // Drift or shake tweens still running would write the same position and angles as the push.
    view->CancelTweens();
    GameObject* go = view->GetGameObject();
    Transform* t = &view->GetTransform();
    TweenService& tweens = TweenService::Get();

    const float w = Random::Range(15.f, 30.f);
    tweens
        .Value(t->LocalEulerAngles().y, -w, duration,
               [t](float y) {
                   // The angles are read back and only y is replaced, so a rocket shake that
                   // begins during the push can still drive z.
                   glm::vec3 e = t->LocalEulerAngles();
                   e.y = y;
                   t->SetLocalEulerAngles(e);
               })
        .SetEase(Ease::Punch)
        .SetTarget(go);

    if (LevelSummary* summary = LevelSummary::Current()) summary->IncEnemyAttacksCount();

    pushing = true;
    contactMade = false;
    const CarManager* cars = CarManager::Instance();
    // The swerve takes half the push time: with a duration of 1, the car has 0.5 seconds to reach
    // the player. Contact is tested on every step, not just at full reach.
    swerve = tweens
                 .Value(0.f, reach, duration * 0.5f,
                        [this](float x) {
                            if (laneRunner) {
                                laneRunner->X = x;
                                // The pose is applied before the overlap test, so the test isn't
                                // made against the previous step's position.
                                laneRunner->ApplyPose();
                            }
                            if (contactMade || !TouchesPlayer()) return;
                            // Set before ArriveBack, which cancels the view's tweens. From here
                            // neither a further step nor the completion callback can handle this
                            // push again, so the player is damaged once at most.
                            contactMade = true;
                            pushing = false;
                            ArriveBack();
                            const CarManager* m = CarManager::Instance();
                            CarBase* player = m ? m->CurrentCarPlayer() : nullptr;
                            const CarViewBase* own = EnemyView();
                            if (player && own) player->CarPushed(own->PushDamage());
                            PlaySound(SoundKeys::PushHit, true,
                                      own ? own->GetTransform().Position() : GetTransform().Position());
                        })
                 .SetTarget(go)
                 .OnComplete([this] {
                     // Completing without contact means the player dodged; after a contact the
                     // return is already under way.
                     if (contactMade) return;
                     pushing = false;
                     if (LevelManager* levels = LevelManager::Instance())
                         levels->DisplayPerfect(PerfectType::Dodged);
                     ArriveBack();
                 });
    // An empty curve would hold the car in place: keep the default ease then.
    if (cars && cars->CarPushCurve().KeyCount()) swerve.SetEase(cars->CarPushCurve());
}

bool CarEnemy::TouchesPlayer() const {
    const CarManager* cars = CarManager::Instance();
    const CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr;
    const auto* playerView = player ? dynamic_cast<const CarViewBase*>(player->MainCarView()) : nullptr;
    const CarViewBase* own = EnemyView();
    // A missing view or collider counts as no contact, so such a push ends as a dodge.
    if (!playerView || !own || !playerView->CarCollider() || !own->CarCollider()) return false;
    return playerView->CarCollider()->Bounds().Intersects(own->CarCollider()->Bounds());
}

void CarEnemy::OnEnemyCarDestroyed() {
    StopRoutine(pushRoutine);
}

void CarEnemy::EnemyHitted(ShootHitType type, glm::vec3 pos, ShootListener* listener, GunType gunType,
                           bool target) {
    switch (type) {
        case ShootHitType::CarHit:
            // Body hits need both an active car and the target flag, while driver hits below need
            // only an active car.
            if (!IsCarActive || !target) return;
            CheckPart(pos, gunType, listener);
            // Health is checked before the shake, so a rocket that wrecks the car doesn't also
            // start a roll on it.
            CheckCarHp();
            PlayHitFx(pos);
            if ((gunType == GunType::BoomR || gunType == GunType::HawkX2 || gunType == GunType::RX4) &&
                !IsAllCarsDestroyed())
                StartRocketShake();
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

void CarEnemy::StartRocketShake() {
    // A shake cut short by the car's own moves never completes: count it as over then.
    if (HittedByRocket && rocketShake.IsActive()) return;
    VehicleView* view = MainCarView();
    if (!view) return;
    HittedByRocket = true;
    Transform* t = &view->GetTransform();
    // The roll is driven from 0 on z alone, leaving the yaw to the push tween. CancelTweens can
    // end it early, and then the completion callback that clears the flag doesn't run.
    rocketShake = TweenService::Get()
                      .Value(0.f, RocketRoll, 1.f,
                             [t](float roll) {
                                 glm::vec3 e = t->LocalEulerAngles();
                                 e.z = roll;
                                 t->SetLocalEulerAngles(e);
                             })
                      .SetEase(Ease::Punch)
                      .SetTarget(view->GetGameObject())
                      .OnComplete([this] { HittedByRocket = false; });
}

void CarEnemy::CheckPart(glm::vec3 pos, GunType gType, ShootListener* listener) {
    CarViewBase* view = EnemyView();
    if (!view || view->IsCarDestroyed() || !listener) return;
    const auto& parts = view->CurrentParts();
    const auto it = std::find_if(parts.begin(), parts.end(),
                                 [listener](const CarParts& p) { return p.partShootListener == listener; });
    // A listener that belongs to none of this car's parts does nothing, not even plain body
    // damage.
    if (it == parts.end()) return;
    const float damage = HitDamage(gType);
    // Stays 1 when the part refuses the hit, so the car still takes the plain damage. For an
    // accepted hit of 10 with a part multiplier of 1.5, the part is given 10 and the car 15.
    float m = 1.f;
    ShootCarPartListener* part = it->partShootListener;
    if (part->AcceptsHit()) {
        part->OnShotHitted(damage);
        m = part->HitMPPart();
        if (part->CurrentHp <= 0.f && !part->IsPartDroped) {
            if (it->drop) it->drop->DropPart(GetTransform().Position(), false);
            // Set even when the part has no drop object, so a part at zero health is handled once
            // and later hits skip this block.
            part->IsPartDroped = true;
        }
    }
    view->DamageCar(damage * m);
    SpawnDamageText(pos, damage * m);
}

void CarEnemy::CheckDriver(glm::vec3 pos, GunType gType, ShootListener* driverListener) {
    CarViewBase* view = EnemyView();
    if (!view || view->IsCarDestroyed()) return;
    auto* listener = dynamic_cast<ShootDriverListener*>(driverListener);
    CarDriverBase* driver = listener ? listener->Driver() : nullptr;
    // The driver must be one of this view's characters; a hit on someone else's is ignored.
    if (!driver || !view->IsThisCarCharacter(driver)) return;
    const float m = listener->IsHead() ? listener->HitMPCharHead() : listener->HitMPChar();
    // Shielded until the part it waits behind is shot off.
    if (const ShootListener* shield = driver->WaitForPart.Get(); shield && shield->CurrentHp > 0.f) return;
    const float damage = HitDamage(gType);
    driver->OnDriverHit(pos, listener->IsHead(), damage, gType);
    // Asked after OnDriverHit, so the helmet state this hit leaves behind decides whether the car
    // takes damage too.
    if (driver->IsHelmetOn()) {
        view->DamageCar(damage * m);
        SpawnDamageText(pos, damage * m);
    }
}

void CarEnemy::CheckCarHp() {
    // Leaves at once for a car already destroyed, so later hits don't report the same wreck to the
    // level manager again.
    if (IsAllCarsDestroyed()) return;
    CarViewBase* view = EnemyView();
    if (!view) return;
    view->CheckCarChars();
    DriverDropType dropType;
    // Zero damage changes nothing by amount; the call is made for its result, which tells whether
    // the car is wrecked. This is tested before the driver, so when both are lost the drop type is
    // Car.
    if (view->DamageCar(0.f)) {
        if (CameraController* camera = CameraController::Instance()) camera->ClearFollowTarget();
        dropType = DriverDropType::Car;
    } else if (view->IsDriverDead()) {
        dropType = DriverDropType::Driver;
    } else {
        return;
    }
    // Behaviours and tweens stop before the wreck is made, so they don't go on moving it.
    view->StopBehaviour();
    view->CancelTweens();
    view->DestroyCar();
    pushing = false;
    if (laneRunner) laneRunner->Follow = false;
    view->DropAllParts(false, false);
    view->DropCharacters(dropType);
    // Passes false, where the booster car passes true to bring its enemy in without slow motion.
    if (LevelManager* levels = LevelManager::Instance()) levels->CheckCurrentEnemyCar(false);
    PlaySound(SoundKeys::Crush, false, view->GetTransform().Position());
    VibroController::PlayVibro(HapticPattern::HeavyImpact);
    StopRoutine(pushRoutine);
}

void CarEnemy::PlayHitFx(glm::vec3 pos) {
    VehicleView* view = MainCarView();
    // With no view left, the effect is attached to the vehicle's own transform instead.
    hitFx.Play(_hitFxLink, view ? &view->GetTransform() : &GetTransform(), pos);
}

void CarEnemy::Update() { hitFx.Recycle(); }

void CarEnemy::SpawnDamageText(glm::vec3 pos, float damage) {
    if (GemsCollect* gems = GemsCollect::Instance())
        gems->SpawnTextInWorld(pos, damage);
}

}  // namespace lf
