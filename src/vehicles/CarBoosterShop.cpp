/*
 * Takes a friendly car through one visit: parked at a waiting offset when its views are created,
 * tweened up beside the player at level start, and tweened back once the shop closes.
 * OnLevelStarted gives Arrive two callbacks, one that shows the views as the move begins and one
 * that announces the shop when it ends. Closing starts the return move, whose completion calls on
 * the level manager. Sideways motion goes through the lane runner's X, depth through the view's
 * local z.
 */
#include "vehicles/CarBoosterShop.h"

#include <glm/gtc/quaternion.hpp>

#include "core/LevelManager.h"
#include "core/PlayerManager.h"
#include "feedback/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/road/LaneRunner.h"
#include "platform/tween/TweenService.h"
#include "ui/MainScreen.h"
#include "vehicles/CursorManager.h"
#include "vehicles/VehicleView.h"

namespace lf {

namespace {

// Switched on as the arrival starts and off when the shop closes; without a sound manager it does
// nothing.
void LowPass(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetLowPassValue(on);
}

}  // namespace

void CarBoosterShop::OnEnable() {
    CarBase::OnEnable();
    shopClosed = MainScreen::OnBoosterShopClosed.Subscribe([this] { OnBoosterShopClosed(); });
}

void CarBoosterShop::OnDisable() {
    shopClosed.Reset();
    CarBase::OnDisable();
}

void CarBoosterShop::CreateCarView(const Template<VehicleView>& carViewLink, const CarHealth& config) {
    CarBase::CreateCarView(carViewLink, config);
    PlaceWaiting();
}

void CarBoosterShop::CreateCarView(const std::vector<Template<VehicleView>>& viewLinks, const CarHealth& config) {
    CarBase::CreateCarView(viewLinks, config);
    PlaceWaiting();
}

void CarBoosterShop::PlaceWaiting() {
    if (laneRunner) {
        laneRunner->X = WaitX;
        // Recorded after X is set, so offsetMain.x is WaitX, the value the car drives back to when
        // it leaves.
        offsetMain = {laneRunner->X, laneRunner->Y, laneRunner->Z};
    }
    if (VehicleView* view = MainCarView()) {
        glm::vec3 p = view->GetTransform().LocalPosition();
        p.z = WaitZ;
        view->GetTransform().SetLocalPosition(p);
        defPosMain = p;
    }
}

void CarBoosterShop::CleanCars() {
    if (VehicleView* view = MainCarView()) view->CancelTweens();
    CarBase::CleanCars();
}

void CarBoosterShop::OnLevelStarted(float delay, bool /*firstCar*/) {
    Arrive(
        [] {
            CarBoosterShop::OnDisplayBoosterShop.Invoke();
            // Only now: quitting while the car drives up keeps the booster level for the next launch.
            if (PlayerManager* player = PlayerManager::Instance()) player->SetNextLevelWithBoosters(false);
        },
        [this] { EnableViews(true); }, delay);
}

void CarBoosterShop::Arrive(std::function<void()> onComplete, std::function<void()> onStart, float delay) {
    VehicleView* view = MainCarView();
    if (!view) return;
    Transform& t = view->GetTransform();
    // The identity rotation clears any turn left on the view before it drives up.
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    const float x = laneRunner ? laneRunner->X : offsetMain.x;
    view->CancelTweens();
    GameObject* go = view->GetGameObject();
    TweenService& tweens = TweenService::Get();
    // Normally z runs from -13 to 0 while X runs from -9 to 0. Both tweens share duration, ease
    // and delay, so they read as one move; OutBack goes slightly past the target before settling.
    tweens.LocalMoveZ(go, 0.f, ArriveSeconds).SetEase(Ease::OutBack).SetDelay(delay);
    LaneRunner* runner = laneRunner;
    Ref<CarBoosterShop> self(this);
    tweens
        .Value(x, 0.f, ArriveSeconds,
               [runner](float v) {
                   if (runner) runner->X = v;
               })
        .SetEase(Ease::OutBack)
        .SetDelay(delay)
        .SetTarget(go)
        .OnStart([onStart = std::move(onStart)] {
            LowPass(true);
            if (onStart) onStart();
        })
        .OnComplete([self, onComplete = std::move(onComplete)] {
            // The tween belongs to the view's object, so the car is looked up through self and
            // skipped if that gives null.
            if (CarBoosterShop* car = self.Get()) car->arrived = true;
            if (onComplete) onComplete();
        });
}

void CarBoosterShop::OnBoosterShopClosed() {
    // It leaves once: the first close takes the subscription with it.
    LowPass(false);
    shopClosed.Reset();
    leaving = true;
    VehicleView* view = MainCarView();
    if (!view) return;
    view->CancelTweens();
    GameObject* go = view->GetGameObject();
    TweenService& tweens = TweenService::Get();
    tweens.LocalMoveZ(go, defPosMain.z, LeaveSeconds).SetEase(Ease::InQuart);
    LaneRunner* runner = laneRunner;
    // Leaving starts from the current X, so a close that comes before the car has settled doesn't
    // make it jump.
    const float x = runner ? runner->X : 0.f;
    Ref<CarBoosterShop> self(this);
    tweens
        .Value(x, offsetMain.x, LeaveSeconds,
               [runner](float v) {
                   if (runner) runner->X = v;
               })
        .SetEase(Ease::InQuart)
        .SetTarget(go)
        .OnComplete([self] {
            // The booster car counts as finished; the first enemy comes in without slow motion.
            if (LevelManager* levels = LevelManager::Instance()) levels->CheckCurrentEnemyCar(true);
            if (CursorManager* cursor = CursorManager::Instance()) cursor->EnableCursor(true);
            // The views are only hidden here; destroying them is left to CleanCars.
            if (CarBoosterShop* car = self.Get()) car->EnableViews(false);
        });
}

}  // namespace lf
