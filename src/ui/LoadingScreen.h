#pragma once
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Routine.h"

namespace lf {

class Image;

// The start-up view: fills its bar with the publisher service's start-up progress and loads
// "Main" one frame after the service reports itself ready.
class LoadingScreen : public BaseBehaviour {
public:
    Image* loading = nullptr;  // the bar; its fill amount shows progress

protected:
    void Start() override;

private:
    Routine Load();
    RoutineHandle routine;
};

}  // namespace lf
