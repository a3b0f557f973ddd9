/*
 * Supplies the hook defaults that need a real service, reading the action-camera setting as on
 * when nothing is stored.
 */
#include "vehicles/VehicleHooks.h"

#include "platform/prefs/PrefsStore.h"
#include "ui/GUIScreenManager.h"

namespace lf {

void VehicleHooks::ShowScreen(ScreenId id) {
    if (GUIScreenManager* screens = GUIScreenManager::Instance()) screens->ShowScreenWithId(id);
}

bool VehicleHooks::IsActionCameraOn() const {
    return PrefsStore::Instance().GetInt("ActionCamerOn", 1) == 1;
}

}  // namespace lf
