/*
 * Holds the default tween cleanup, which finds tweens by their target object.
 */
#include "vehicles/VehicleView.h"

#include "platform/tween/TweenService.h"

namespace lf {

void VehicleView::CancelTweens() {
    TweenService::Get().KillTweensOf(GetGameObject());
}

}  // namespace lf
