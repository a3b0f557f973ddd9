#pragma once
#include "platform/core/Routine.h"
#include "platform/road/SegmentContent.h"

namespace lf {

// Sits on the finish segment: once the player car has driven past it the level is won and the
// congratulations screen opens.
class FinishLine : public SegmentContent {
public:
    bool IsFinished() const { return isFinished; }
    void SetIsFinished(bool value);
    void StopFinishCoroutine();
    // Starts watching the player car (done when the segment is spawned).
    void StartWatch();
    bool IsWatching() const { return IsRoutineRunning(watch); }

protected:
    // A segment comes back from the road's pool with the last finish still set.
    void OnSegmentSpawned() override {
        isFinished = false;
        StartWatch();
    }

private:
    Routine FinishWatch();

    bool isFinished = false;
    RoutineHandle watch;
};

}  // namespace lf
