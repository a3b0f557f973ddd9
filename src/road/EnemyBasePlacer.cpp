/*
 * Builds a base on a road segment and drives the encounter through its states: None, Entered,
 * Exit. Spawning clears whatever the previous round left, then a routine waits for the segment
 * before it sets up the base and starts watching the enter volume. SetCurrentBaseState is the one
 * gate for transitions, used both by the volume checks here and by the base when its crew is dead.
 * ExitWithDelay has to be right before that call, as it decides when the exit is announced.
 */
#include "road/EnemyBasePlacer.h"

#include "core/LevelManager.h"
#include "crews/CarViewBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/road/RoadSegment.h"
#include "platform/tween/TweenService.h"
#include "road/EnemyBase.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"

namespace lf {

// Only swaps the reference: the old base is not destroyed and the new one's PlacerLink is not set.
void EnemyBasePlacer::SetCurrentBase(EnemyBase* base) {
    currentBase = base;
}

void EnemyBasePlacer::OnSegmentSpawned() {
    // A pooled segment comes round again: the last base goes, a fresh one is built.
    StopSegmentCheck();
    // A state check or delayed exit left from the last round could otherwise end the new
    // encounter.
    StopCheckState();
    StopRoutine(exitDelay);
    TweenService::Get().KillTweensOf(GetGameObject());
    if (EnemyBase* old = currentBase.Get()) GameObject::Destroy(old->GetGameObject());
    currentBase.Reset();
    // Reset directly rather than through SetCurrentBaseState, so listeners hear no event.
    currentBaseState = BaseState::None;
    ExitWithDelay = false;

    const LevelManager* levels = LevelManager::Instance();
    const Template<EnemyBase>* link = levels ? levels->GetRandomBaseLink() : nullptr;
    EnemyBase* base = link ? link->Instantiate(GetGameObject()) : nullptr;
    if (!base) {
        // Nothing to fight: only the exit volume (there is none) could end it, so say so.
        Log::Error("no enemy base to place");
        return;
    }
    currentBase = base;
    base->PlacerLink = this;
    if (CarManager* cars = CarManager::Instance()) cars->SetBase(base);
    segmentCheck = StartRoutine(SegmentCheck());
}

// The base is placed before OnBaseCreated builds the crew, and the watch begins only after that,
// so the player cannot enter an unbuilt base.
Routine EnemyBasePlacer::SegmentCheck() {
    while (!Segment() || !Segment()->IsReady()) co_await NextFrame();
    EnemyBase* base = currentBase.Get();
    // The base may have gone during the frames spent waiting.
    if (!base) co_return;
    Transform& t = base->GetTransform();
    t.SetLocalPosition(BaseLocalPosition);
    t.SetLocalScale(glm::vec3(1.f));
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    CarManager* cars = CarManager::Instance();
    base->OnBaseCreated(cars ? cars->GetCarConfig(CarType::EnemyBase) : CarHealth{});
    StartStateCheck(BaseState::Entered);
}

BoxCollider* EnemyBasePlacer::EnterVolume() const {
    if (baseEnter) return baseEnter;
    const EnemyBase* base = currentBase.Get();
    return base ? base->baseEnter : nullptr;
}

BoxCollider* EnemyBasePlacer::ExitVolume() const {
    if (baseExit) return baseExit;
    const EnemyBase* base = currentBase.Get();
    return base ? base->baseExit : nullptr;
}

// A missing car, view, collider or volume counts as not touching, so the checks simply go on to
// the next frame.
bool EnemyBasePlacer::Touches(const CarBase* car, const BoxCollider* volume) {
    const auto* view = car ? dynamic_cast<const CarViewBase*>(car->MainCarView()) : nullptr;
    const BoxCollider* body = view ? view->CarCollider() : nullptr;
    return body && volume && body->Bounds().Intersects(volume->Bounds());
}

void EnemyBasePlacer::StartStateCheck(BaseState target) {
    StopCheckState();
    stateCheck = StartRoutine(StateCheck(target));
}

// Polls once a frame until the target state is reached, either by touch or because something else
// set it. The player's car is looked up once, at the start.
Routine EnemyBasePlacer::StateCheck(BaseState target) {
    const CarManager* cars = CarManager::Instance();
    const Ref<CarBase> player(cars ? cars->CurrentCarPlayer() : nullptr);
    for (;;) {
        if (currentBaseState == target) co_return;
        if (target == BaseState::Exit && Touches(player.Get(), ExitVolume())) {
            ExitWithDelay = false;
            SetCurrentBaseState(BaseState::Exit);
            co_return;
        }
        if (target == BaseState::Entered && Touches(player.Get(), EnterVolume())) {
            SetCurrentBaseState(BaseState::Entered);
            co_return;
        }
        co_await NextFrame();
    }
}

// The new state is stored before the event, so listeners that ask for it see the new value.
// Setting the same state again does nothing, which keeps the exit from running twice.
void EnemyBasePlacer::SetCurrentBaseState(BaseState value) {
    if (value == currentBaseState) return;
    currentBaseState = value;
    if (value != BaseState::Exit || !ExitWithDelay) OnBaseStateChanged.Invoke(value);
    // Also ends the watch for Entered when the crew dies before the player arrives; otherwise a
    // later touch would move the state from Exit back to Entered.
    StopCheckState();
    if (value == BaseState::Exit) {
        if (!ExitWithDelay) {
            if (LevelManager* levels = LevelManager::Instance()) levels->CheckCurrentEnemyCar(true);
        } else {
            StopRoutine(exitDelay);
            exitDelay = StartRoutine(DelayedExit());
        }
    }
    // The exit volume is watched only from here on, so touching it earlier has no effect.
    if (value == BaseState::Entered) StartStateCheck(BaseState::Exit);
}

Routine EnemyBasePlacer::DelayedExit() {
    // Real time: the base's own slowdown must not stretch the wait.
    co_await RealSeconds(ExitDelaySeconds);
    // The level is told first and the listeners after it, the reverse of the immediate exit.
    if (LevelManager* levels = LevelManager::Instance()) levels->CheckCurrentEnemyCar(true);
    OnBaseStateChanged.Invoke(BaseState::Exit);
    TweenService::Get().KillTweensOf(GetGameObject());
}

}  // namespace lf
