/*
 * Keeps the action camera choice in the prefs store, where 1 means on, and passes it to the live
 * camera after a click.
 */
#include "ui/ActionCameraController.h"

#include "platform/prefs/PrefsStore.h"
#include "vehicles/CameraController.h"

namespace lf {

bool ActionCameraController::IsActionCamerOn() {
    return PrefsStore::Instance().GetInt(ActionCameraKey, 1) == 1;
}

void ActionCameraController::SetActionCamerOn(bool on) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(ActionCameraKey, on ? 1 : 0);
    prefs.Save();
}

// Without a camera instance the stored choice simply stays in the prefs.
void ActionCameraController::AfterClick() {
    if (CameraController* camera = CameraController::Instance()) camera->ActionCameraEnabled = IsActionCamerOn();
}

}  // namespace lf
