#include "vehicles/PlayerInputManager.h"

#include "core/LevelManager.h"
#include "crews/CarViewBase.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/CursorManager.h"

namespace lf {

void PlayerInputManager::Awake() {
    if (!IsRegisteredInstance()) return;
    Time::SetTargetFrameRate(TargetFrameRate);
    // The haptics back end was opened by the app before any scene: nothing to initialise here.
}

void PlayerInputManager::OnEnable() {
    Gestures* g = gestures ? gestures : Gestures::Instance();
    subscribed = g;
    if (!g) return;
    startSwipe = g->OnTouchStart.Subscribe([this](glm::vec2 p, bool ui) { OnSwipeStart(p, ui); });
    startTap = g->OnTouchStart.Subscribe([this](glm::vec2 p, bool ui) { OnSimpleTap(p, ui); });
    held = g->OnTouchHeld.Subscribe([this](glm::vec2 p, glm::vec2 d, bool ui) { OnSwipe(p, d, ui); });
    up = g->OnTouchUp.Subscribe([this](glm::vec2 p, bool ui) { OnSwipeEnd(p, ui); });
    padFire = g->OnPadFire.Subscribe([this](bool held) { OnPadFire(held); });
}

void PlayerInputManager::OnDisable() {
    startSwipe.Reset();
    startTap.Reset();
    held.Reset();
    up.Reset();
    padFire.Reset();
    subscribed = nullptr;
    // Routines stop with the component; firing must not stay on behind a stopped arming.
    isShooting = false;
    SetShootPressed(false);
}

bool PlayerInputManager::IsInPlay() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->IsCarSpawned && levels->IsLevelStarted;
}

void PlayerInputManager::OnSwipeStart(glm::vec2 /*position*/, bool overUI) {
    if (overUI || !IsInPlay()) return;
    OnMoveStarted.Invoke();
    if (CursorManager* cursor = CursorManager::Instance()) cursor->SwipeStart(true);
    SetIsShooting(true);
}

void PlayerInputManager::OnSimpleTap(glm::vec2 /*position*/, bool overUI) {
    LevelManager* levels = LevelManager::Instance();
    if (overUI || !levels || !levels->IsCarSpawned || levels->IsLevelStarted) return;
    levels->LevelStart();
}

void PlayerInputManager::OnSwipe(glm::vec2 /*position*/, glm::vec2 delta, bool overUI) {
    if (overUI || !IsInPlay()) return;
    if (CursorManager* cursor = CursorManager::Instance()) cursor->UpdateCursorPosition(delta);
}

void PlayerInputManager::OnSwipeEnd(glm::vec2 /*position*/, bool /*overUI*/) {
    if (!IsInPlay()) return;
    if (CursorManager* cursor = CursorManager::Instance()) cursor->SwipeStart(false);
    SetIsShooting(false);
}

void PlayerInputManager::OnPadFire(bool held) {
    // The finger has the shot while it is down; a paused game takes no new press.
    if (subscribed && subscribed->IsDown()) return;
    const glm::vec2 at = subscribed ? subscribed->Position() : glm::vec2(0.f);
    if (!held) {
        OnSwipeEnd(at, false);
        return;
    }
    if (Time::TimeScale() == 0.f) return;
    // In the order a touch is heard: play first, then the level's start.
    OnSwipeStart(at, false);
    OnSimpleTap(at, false);
}

void PlayerInputManager::Update() {
    if (!subscribed || (!subscribed->PadFireHeld() && subscribed->PadAim() == glm::vec2(0.f))) return;
    if (!IsInPlay() || Time::TimeScale() == 0.f) return;
    // Real time, as a finger's: slow motion does not slow the aim. Held fire aims every frame, as
    // a held finger does, so a still cursor keeps picking what is under it.
    if (CursorManager* cursor = CursorManager::Instance())
        cursor->MoveCursor(subscribed->PadAim() * PadCursorSpeed * Time::UnscaledDeltaTime());
}

void PlayerInputManager::SetIsShooting(bool value) {
    if (value == isShooting) return;
    StopRoutine(arming);
    isShooting = value;
    if (!value) {
        SetShootPressed(false);
        return;
    }
    float delay = DefaultArmingDelay;
    const CarManager* cars = CarManager::Instance();
    if (CarBase* player = cars ? cars->CurrentCarPlayer() : nullptr) {
        if (const auto* view = dynamic_cast<const CarViewBase*>(player->MainCarView()))
            delay = view->ShotDelay();
        player->PlayBeforeShotSound();
    }
    arming = StartRoutine(ArmingRoutine(delay));
}

Routine PlayerInputManager::ArmingRoutine(float delay) {
    // Unscaled: slow motion must not stretch the arming delay.
    co_await RealSeconds(delay);
    SetShootPressed(true);
}

void PlayerInputManager::SetShootPressed(bool value) {
    if (value == shootPressed) return;
    shootPressed = value;
    OnShootActivated.Invoke(value);
}

}  // namespace lf
