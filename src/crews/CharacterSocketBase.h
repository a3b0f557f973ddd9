#pragma once
#include "platform/core/BaseBehaviour.h"
#include "platform/core/Object.h"

namespace lf {

class CarDriverBase;
class CarViewBase;

// A gun mount operated by a character. The base does nothing; the mounts override what they use.
class CharacterSocketBase : public BaseBehaviour {
public:
    CarViewBase* currentCarView = nullptr;  // the mount lives in this view's tree
    Ref<CarDriverBase> currentSocketChar;

    virtual void OnCarCreated(CarViewBase* view, CarDriverBase* socketChar);
    virtual void CleanCarView() {}
    virtual void StartBehaviour() {}
    virtual void StopBehaviour() {}
    virtual void OnPlayedDead() {}
};

}  // namespace lf
