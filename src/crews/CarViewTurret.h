#pragma once
#include "platform/core/BaseBehaviour.h"

namespace lf {

class CarViewBase;

// An unmanned gun on a car view: the view hands itself over when created and starts, stops and
// cleans it with the crew. The turrets derive from this.
class CarViewTurret : public BaseBehaviour {
public:
    virtual void OnCarCreated(CarViewBase* /*view*/) {}
    virtual void StartBehaviour() {}
    virtual void StopBehaviour() {}
    virtual void OnPlayedDead() {}
    virtual void CleanCarView() {}
};

}  // namespace lf
