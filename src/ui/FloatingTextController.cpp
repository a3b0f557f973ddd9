/*
 * Keeps the floating text switch as an integer preference, where an absent key reads as 1, so on.
 */
#include "ui/FloatingTextController.h"

#include "platform/prefs/PrefsStore.h"

namespace lf {

bool FloatingTextController::IsFloatingTextOn() {
    return PrefsStore::Instance().GetInt(Key, 1) == 1;
}

void FloatingTextController::SetFloatingTextOn(bool on) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Key, on ? 1 : 0);
    prefs.Save();
}

}  // namespace lf
