#pragma once
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Object.h"

namespace lf {

class CarViewBase;

// An unmanned gun on a car view: the view hands itself over when created and starts, stops and
// cleans it with the crew. The base does nothing; the turrets override what they use.
class EnemyCarGunBase : public BaseBehaviour {
public:
    Ref<CarViewBase> currentCarView;

    virtual void OnCarCreated(CarViewBase* view);
    virtual void CleanCarView() {}
    virtual void StartBehaviour() {}
    virtual void StopBehaviour() {}
    virtual void OnPlayedDead() {}
};

}  // namespace lf
