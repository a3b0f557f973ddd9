#pragma once
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/road/SegmentContent.h"

namespace lf {

class BoxCollider;
class CarBase;
class EnemyBase;

// Sits on the segment of the "EnemyBase" road sequence and builds a random base beside the road
// when the segment is placed (again, when a pooled segment comes round once more). It watches
// the player's car: touching the enter volume starts the assault (every car slows down, the game
// runs at 0.7), touching the exit volume ends it at once, and a dead crew ends it 1 s of real
// time later.
class EnemyBasePlacer : public SegmentContent {
public:
    // Heard by every car: Entered slows the game down, Exit brings it back.
    static inline Event<BaseState> OnBaseStateChanged;

    // Where the base stands relative to the placer.
    static constexpr glm::vec3 BaseLocalPosition{5.f, 0.f, 0.f};
    static constexpr float ExitDelaySeconds = 1.f;

    // Where the zone begins and ends; the base's own volumes when the scene leaves them empty.
    BoxCollider* baseEnter = nullptr;
    BoxCollider* baseExit = nullptr;
    // Chooses between the immediate exit (the exit volume) and the delayed one (a dead crew).
    bool ExitWithDelay = false;

    BaseState CurrentBaseState() const { return currentBaseState; }
    // Runs the transition: the event, the encounter's end, the next state check.
    void SetCurrentBaseState(BaseState value);
    EnemyBase* CurrentBase() const { return currentBase.Get(); }
    void SetCurrentBase(EnemyBase* base);

    void StopCheckState() { StopRoutine(stateCheck); }
    void StopSegmentCheck() { StopRoutine(segmentCheck); }
    bool IsCheckingState() const { return IsRoutineRunning(stateCheck); }
    bool IsExitPending() const { return IsRoutineRunning(exitDelay); }

protected:
    void OnSegmentSpawned() override;

private:
    Routine SegmentCheck();
    Routine StateCheck(BaseState target);
    Routine DelayedExit();
    void StartStateCheck(BaseState target);
    // The volumes in use: the scene's, else the base's.
    BoxCollider* EnterVolume() const;
    BoxCollider* ExitVolume() const;
    static bool Touches(const CarBase* car, const BoxCollider* volume);

    Ref<EnemyBase> currentBase;
    BaseState currentBaseState = BaseState::None;
    RoutineHandle stateCheck;
    RoutineHandle segmentCheck;
    RoutineHandle exitDelay;
};

}  // namespace lf
