/*
 * Keeps the haptics switch in the preferences store and reads it again on every play, so a change
 * counts from the next pattern.
 */
#include "feedback/VibroController.h"

#include "platform/app/AppServices.h"
#include "platform/prefs/PrefsStore.h"

namespace lf {

bool VibroController::IsVibroOn() {
    return PrefsStore::Instance().GetInt(VibroKey, 1) != 0;
}

void VibroController::SetVibroOn(bool on) {
    PrefsStore::Instance().SetInt(VibroKey, on ? 1 : 0);
}

void VibroController::PlayVibro(HapticPattern pattern) {
    if (!IsVibroOn()) return;
    if (Haptics* haptics = AppServices::Vibration()) haptics->Play(pattern);
}

}  // namespace lf
