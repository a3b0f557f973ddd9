/*
 * Runs what road vehicles share: it builds views from templates, sums their health, and drives
 * lane speed and the global time scale through tweens. Two subscriptions, held between enable and
 * disable, turn player stops and base entry or exit into those tweens. Each step of a speed tween
 * goes through SetFollowSpeed, so the runner and the view animation change together. The tweens
 * target the vehicle's own game object, which lets CancelTweens end them in one call.
 */
#include "vehicles/CarBase.h"

#include <algorithm>

#include "feedback/AccessibilitySettings.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/road/LaneRunner.h"
#include "platform/tween/TweenService.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "road/EnemyBasePlacer.h"
#include "vehicles/VehicleView.h"

namespace lf {

void CarBase::Awake() {
    if (!laneRunner) laneRunner = GetComponent<LaneRunner>();
    if (!laneRunner) laneRunner = GetGameObject()->AddComponent<LaneRunner>();
}

void CarBase::OnEnable() {
    baseSubscription =
        EnemyBasePlacer::OnBaseStateChanged.Subscribe([this](BaseState s) { OnBaseStateChanged(s); });
    stopSubscription = CarManager::OnPlayerCarStop.Subscribe(
        [this](bool stop, float seconds) { OnPlayerCarStop(stop, seconds); });
}

void CarBase::OnDisable() {
    // Both handlers capture this, so they must not stay subscribed once the vehicle is gone.
    baseSubscription.Reset();
    stopSubscription.Reset();
}

float CarBase::RunnerSpeedEvaluate() const {
    // Speed as a share of RunSpeed: BaseSpeed gives 2 / 20 = 0.1, and a missing runner reads as
    // standing still.
    return laneRunner ? laneRunner->FollowSpeed / RunSpeed : 0.f;
}

bool CarBase::IsAllCarsDestroyed() const {
    return std::all_of(CurrentCarView.begin(), CurrentCarView.end(),
                       [](const VehicleView* v) { return !v || v->IsCarDestroyed(); });
}

float CarBase::GetFullHp() const {
    float sum = 0.f;
    for (const VehicleView* v : CurrentCarView)
        if (v) sum += v->FullCarHp();
    return sum;
}

float CarBase::GetCurrentHp() const {
    float sum = 0.f;
    for (const VehicleView* v : CurrentCarView)
        if (v) sum += v->CurrentCarHP();
    return sum;
}

void CarBase::CreateCarView(const Template<VehicleView>& carViewLink, const CarHealth& config) {
    // Clearing only forgets the pointers; CleanCars is what destroys the view objects.
    CurrentCarView.clear();
    VehicleView* view = carViewLink.Instantiate(GetGameObject());
    if (!view) return;
    view->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    view->GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    view->OnCarCreated(config);
    CurrentCarView.push_back(view);
}

void CarBase::CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config) {
    CurrentCarView.clear();
    for (const Template<VehicleView>& link : viewLinks) {
        VehicleView* view = link.Instantiate(GetGameObject());
        // A failed link is skipped, so the first view that does get created becomes MainCarView.
        if (!view) continue;
        view->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
        view->GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
        view->OnCarCreated(config);
        CurrentCarView.push_back(view);
    }
}

void CarBase::EnableViews(bool enable) {
    for (VehicleView* v : CurrentCarView) {
        if (!v) continue;
        v->SetViewVisible(enable);
        v->UpdateCharAnimations();
    }
}

void CarBase::StartFollow() {
    if (!laneRunner) return;
    // A runner left at 0, as after a stop at ShopSpeed, would start without moving; a nonzero
    // speed is kept.
    if (laneRunner->FollowSpeed == 0.f) laneRunner->FollowSpeed = RunSpeed;
    laneRunner->StartRun();
}

void CarBase::CancelTweens() {
    TweenService::Get().KillTweensOf(GetGameObject());
    speedTween = {};
    timeScaleTween = {};
}

void CarBase::CleanCars() {
    CancelTweens();
    for (auto it = CurrentCarView.rbegin(); it != CurrentCarView.rend(); ++it) {
        VehicleView* v = *it;
        if (!v) continue;
        // Subclasses aim tweens at the view's own object, not the vehicle's, so these are
        // cancelled separately before that object is destroyed.
        v->CancelTweens();
        v->CleanCarView();
        GameObject::Destroy(v->GetGameObject());
    }
    CurrentCarView.clear();
}

void CarBase::SetFollowSpeed(float speed) {
    if (laneRunner) laneRunner->FollowSpeed = speed;
    const float anim = speed / RunSpeed;
    for (VehicleView* v : CurrentCarView)
        if (v) v->SetAnimSpeed(anim);
}

void CarBase::TweenSpeed(float from, float to, float seconds) {
    // Two live speed tweens would both write FollowSpeed, so the old one ends before the new start
    // value is applied.
    speedTween.Kill();
    SetFollowSpeed(from);
    speedTween = TweenService::Get()
                     .Value(from, to, seconds, [this](float v) { SetFollowSpeed(v); })
                     .SetUpdate(true)
                     .SetTarget(GetGameObject());
}

void CarBase::TweenTimeScale(float from, float to, float seconds, bool endAtOne) {
    timeScaleTween.Kill();
    const auto apply = [](float scale) {
        Time::SetTimeScale(scale);
        if (SoundManager* sound = SoundManager::Instance()) sound->PitchSlowMoMusic(scale);
    };
    apply(from);
    Tween t = TweenService::Get().Value(from, to, seconds, apply).SetUpdate(true).SetTarget(GetGameObject());
    // Only the way back to normal time pins the scale to exactly 1 on completion; entering a base
    // leaves it at the slow value.
    if (endAtOne) t.OnComplete([apply] { apply(1.f); });
    timeScaleTween = t;
}

void CarBase::OnPlayerCarStop(bool stop, float stopTime) {
    if (stop) {
        TweenSpeed(RunSpeed, ShopSpeed, stopTime);
    } else {
        // Starts from the present speed, so a restart during braking doesn't jump: a car slowed to
        // 8 climbs from 8 to 20.
        TweenSpeed(laneRunner ? laneRunner->FollowSpeed : ShopSpeed, RunSpeed, stopTime);
    }
}

void CarBase::OnBaseStateChanged(BaseState state) {
    // Other base states leave speed and time scale as they are.
    if (state != BaseState::Entered && state != BaseState::Exit) return;
    const bool entered = state == BaseState::Entered;
    if (entered) {
        TweenTimeScale(1.f, AccessibilitySettings::SlowTimeScale(BaseTimeScale), BaseSlowdownSeconds, false);
    } else {
        TweenTimeScale(AccessibilitySettings::SlowTimeScale(BaseTimeScale), 1.f, BaseSlowdownSeconds, true);
    }
    if (entered) {
        TweenSpeed(RunSpeed, BaseSpeed, BaseSlowdownSeconds);
    } else {
        TweenSpeed(BaseSpeed, RunSpeed, BaseSlowdownSeconds);
    }
}

}  // namespace lf
